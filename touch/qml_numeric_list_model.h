// The whole numbers from start to end, each as its decimal text, for number pickers. Start never
// exceeds end: moving one past the other moves both.
#pragma once

#include <QAbstractListModel>

namespace Touch {
namespace V1 {

class QmlNumericListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int start READ start WRITE setStart NOTIFY startChanged)
    Q_PROPERTY(int end READ end WRITE setEnd NOTIFY endChanged)

public:
    explicit QmlNumericListModel(QObject* parent = nullptr);

    int start() const { return m_start; }
    int end() const { return m_end; }
    void setStart(int value);
    void setEnd(int value);

    // Clamped to INT_MAX for the widest ranges.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void startChanged(int start);
    void endChanged(int end);

private:
    int m_start = 0;
    int m_end = 0;
};

} // namespace V1
} // namespace Touch

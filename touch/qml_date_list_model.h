// Consecutive dates for a theme ("DateListModel"): setDateRange(start, end) lists the days from
// start up to, not including, end; each row's "date" is in the QML date form.
#pragma once

#include <QDateTime>
#include <QIdentityProxyModel>

#include <memory>

namespace Touch {

class DateListModel;

namespace V1 {

class QmlDateListModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    explicit QmlDateListModel(QObject* parent = nullptr);
    ~QmlDateListModel() override;

    // An end before the start, or a null date, gives no rows.
    Q_INVOKABLE void setDateRange(const QDateTime& start, const QDateTime& end);

    // The date list stays the source; another model is ignored.
    void setSourceModel(QAbstractItemModel* model) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    std::unique_ptr<DateListModel> m_dates;
};

} // namespace V1
} // namespace Touch

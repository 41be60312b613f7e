// Consecutive dates as a list, from the first date up to (not including) the end date; each
// row shows its date as "d MMMM yyyy".
#pragma once

#include <QAbstractListModel>
#include <QDate>

namespace Touch {

class DateListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { DateRole = 256 };

    using QAbstractListModel::QAbstractListModel;

    void setDateRange(const QDate& first, const QDate& end);
    void clear();
    QDate firstDate() const { return m_first; }
    QDate endDate() const { return m_end; }

    // Empty when the end is not after the first date or either is null.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QDate m_first;
    QDate m_end;
};

} // namespace Touch

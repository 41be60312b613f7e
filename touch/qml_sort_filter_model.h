// What the theme's filter models share: a row count for QML that follows every structural change,
// dynamic sorting and filtering, and (unless told otherwise) an ascending sort on column 0.
#pragma once

#include <QSortFilterProxyModel>

namespace Touch {
namespace V1 {

class QmlSortFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY modelChanged)

public:
    int count() const { return rowCount(); }

signals:
    void modelChanged();

protected:
    enum class Sorting { Sorted, SourceOrder };
    explicit QmlSortFilterModel(Sorting sorting, QObject* parent);

    // Stores the value and re-filters only when it differs.
    template <class T> void setFilterValue(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        invalidateFilter();
    }
    // The role of a source row as unsigned; a value that does not convert counts as 0.
    uint sourceUInt(int sourceRow, int role) const;
};

} // namespace V1
} // namespace Touch

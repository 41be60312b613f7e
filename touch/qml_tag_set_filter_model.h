// The tag sets a station's Tags page lists, in the source's order: those whose active tag may be
// set from a panel and that the station does not hide.
#pragma once

#include "touch/qml_sort_filter_model.h"

namespace Touch {
namespace V1 {

class QmlTagSetFilterModel : public QmlSortFilterModel
{
    Q_OBJECT

public:
    explicit QmlTagSetFilterModel(QObject* parent = nullptr);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};

} // namespace V1
} // namespace Touch

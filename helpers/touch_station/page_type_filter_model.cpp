#include "helpers/touch_station/page_type_filter_model.h"

#include "model/interface/page_meta_types.h"

PageTypeFilterModel::PageTypeFilterModel(std::set<Touch::PageTemplateType> hiddenTypes,
                                         QObject* parent)
    : QSortFilterProxyModel(parent), m_hiddenTypes(std::move(hiddenTypes))
{
    Touch::registerPageMetaTypes();
}

bool PageTypeFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QVariant value = sourceModel()->index(sourceRow, 0, sourceParent).data(Qt::UserRole + 1);
    // A value that is no page type counts as type 0.
    auto type = Touch::PageTemplateType(0);
    if (value.canConvert<Touch::PageTemplateType>())
        type = value.value<Touch::PageTemplateType>();
    return m_hiddenTypes.count(type) == 0;
}

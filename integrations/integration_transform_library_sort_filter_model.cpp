#include "integrations/integration_transform_library_sort_filter_model.h"

#include "integrations/integration_transform_library_model.h"

namespace {

IntegrationValueType valueTypeOf(const QVariant& value)
{
    return value.canConvert<IntegrationValueType>() ? value.value<IntegrationValueType>()
                                                    : IntegrationValueType::Unknown;
}

} // namespace

IntegrationTransformLibrarySortFilterModel::IntegrationTransformLibrarySortFilterModel(
    QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
    sort(0, Qt::AscendingOrder);
}

void IntegrationTransformLibrarySortFilterModel::setFilter(IntegrationValueType inputType,
                                                           IntegrationValueType outputType)
{
    if (inputType == m_inputType && outputType == m_outputType)
        return;
    m_inputType = inputType;
    m_outputType = outputType;
    invalidateFilter();
}

bool IntegrationTransformLibrarySortFilterModel::filterAcceptsRow(
    int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex row = sourceModel()->index(sourceRow, 0, sourceParent);
    const IntegrationValueType input =
        valueTypeOf(row.data(IntegrationTransformLibraryModel::InputTypeRole));
    const IntegrationValueType output =
        valueTypeOf(row.data(IntegrationTransformLibraryModel::OutputTypeRole));
    return (input == IntegrationValueType::Any || input == m_inputType) && output == m_outputType;
}

#include "helpers/interactions/integration_transform_item_delegate.h"

#include "integrations/integration_transform_library_model.h"

#include "widgets/card_style.h"

#include <QModelIndex>

IntegrationTransformItemDelegate::IntegrationTransformItemDelegate(QObject* parent)
    : TovikItemDelegate(parent)
{
    itemTemplate.options |= CardStyle::ShowDetailedText | CardStyle::ShowArrow;
}

void IntegrationTransformItemDelegate::initItem(CardStyle& item, const QModelIndex& index) const
{
    item.detail = index.data(IntegrationTransformLibraryModel::DescriptionRole).toString();
}

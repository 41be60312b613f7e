#include "helpers/interactions/lookup/scene_number_item_delegate.h"

#include "helpers/interactions/lookup/scene_number_proxy_model.h"

SceneNumberItemDelegate::SceneNumberItemDelegate(QObject* parent)
    : AbstractTovikItemDelegate(parent)
{
    itemTemplate.size = CardStyle::Compact;
    itemTemplate.options |= CardStyle::ShowDetailedText | CardStyle::SingleLineDetailedText;
}

void SceneNumberItemDelegate::initItem(CardStyle& item, const QModelIndex& index) const
{
    // A compact card draws its detail only beside the title.
    item.orientation = Qt::Horizontal;
    const QVariant number = index.data(SceneNumberProxyModel::NumberRole);
    item.detail = number.isValid() ? QString::number(number.toInt()) : tr("Unassigned");
}

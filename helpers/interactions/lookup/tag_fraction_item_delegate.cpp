#include "helpers/interactions/lookup/tag_fraction_item_delegate.h"

#include "helpers/interactions/lookup/tag_fraction_proxy_model.h"

TagFractionItemDelegate::TagFractionItemDelegate(QObject* parent)
    : AbstractTovikItemDelegate(parent)
{
    itemTemplate.size = CardStyle::Compact;
    itemTemplate.options |= CardStyle::ShowDetailedText | CardStyle::SingleLineDetailedText;
}

void TagFractionItemDelegate::initItem(CardStyle& item, const QModelIndex& index) const
{
    // A compact card draws its detail only beside the title.
    item.orientation = Qt::Horizontal;
    const QVariant level = index.data(TagFractionProxyModel::LevelRole);
    item.detail = level.isValid()
                      ? QString::number(level.toDouble() * 100, 'f', 2) + QStringLiteral("%")
                      : tr("Unassigned");
}

#include "browser/fixture_browser_item_delegate.h"

#include "widgets/card_style.h"

#include <QModelIndex>

FixtureBrowserItemDelegate::FixtureBrowserItemDelegate(int placementRole, QObject* parent)
    : SpaceChildItemDelegate(parent), m_placementRole(placementRole)
{
}

void FixtureBrowserItemDelegate::initItem(CardStyle& item, const QModelIndex& index) const
{
    SpaceChildItemDelegate::initItem(item, index);
    const QString placement = index.data(m_placementRole).toString();
    if (placement.isEmpty())
        return;
    // A compact card has no room for a second line.
    item.size = CardStyle::Normal;
    item.options |= CardStyle::ShowDetailedText | CardStyle::SingleLineDetailedText;
    item.detail = placement;
}

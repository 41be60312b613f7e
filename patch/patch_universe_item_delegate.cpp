#include "patch/patch_universe_item_delegate.h"

#include "zelkor_core/painting_helpers.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr int groupIndent = 10;
constexpr int groupBarOffset = 4;
constexpr int groupBarWidth = 4;

} // namespace

PatchUniverseItemDelegate::PatchUniverseItemDelegate(QObject* parent)
    : AbstractTovikItemDelegate(parent)
{
    itemTemplate.size = CardStyle::Chip;
}

int PatchUniverseItemDelegate::itemWidth(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return scaledPixels(50);
}

int PatchUniverseItemDelegate::fullTitleWidth(const QStyleOptionViewItem& option,
                                              const QModelIndex& index) const
{
    const CardStyle card = createItem(option, index);
    const double indent = (option.state & QStyle::State_Sibling) ? groupIndent : 0;
    return int(std::ceil(card.titleAdvance() + card.textLeft() + card.reservedRight() + indent));
}

void PatchUniverseItemDelegate::initItem(CardStyle& item, const QModelIndex&) const
{
    item.titleFont = QFont();
    item.elideMode = Qt::ElideMiddle;
    // The grouping list marks its rows as siblings while it shows several owners.
    if (item.state & QStyle::State_Sibling)
        item.rect.adjust(groupIndent, 0, 0, 0);
}

void PatchUniverseItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    AbstractTovikItemDelegate::paint(painter, option, index);
    if (option.state & QStyle::State_Sibling)
        painter->fillRect(QRect(option.rect.left() + groupBarOffset, option.rect.top(),
                                groupBarWidth, option.rect.height()),
                          option.palette.color(QPalette::Current, QPalette::AlternateBase));
}

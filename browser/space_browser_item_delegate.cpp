#include "browser/space_browser_item_delegate.h"

#include "models/space_and_group_model.h"

#include "widgets/colour_list_metatype.h"

#include "appengine/space_group_cache.h"
#include "appengine/space_meta_data.h"

#include "zelkor_core/painting_helpers.h"

#include <QPainter>

#include <vector>

SpaceBrowserItemDelegate::SpaceBrowserItemDelegate(const SpaceMetaData* spaces,
                                                   const SpaceGroupCache& groups, QObject* parent)
    : SpaceChildItemDelegate(parent), m_spaces(spaces), m_groups(groups)
{
    setDepthRole(SpaceAndGroupModel::OrderIndexRole);
    setColourBarsRole(SpaceAndGroupModel::ColoursRole);
    setStripeColourRole(SpaceAndGroupModel::ColourRole);
    setHighlightRole(SpaceAndGroupModel::UnderMouseRole);
}

void SpaceBrowserItemDelegate::initItem(CardStyle& item, const QModelIndex& index) const
{
    SpaceChildItemDelegate::initItem(item, index);
    if (index.data(SpaceAndGroupModel::ArrayIdRole).toInt() != 5)
        return;
    bool ok = false;
    const uint groupId = index.data(SpaceAndGroupModel::ObjectIdRole).toUInt(&ok);
    if (!ok)
        return;
    // A group outside every space has no record; its row colour makes the same stripes.
    const QColor colour = m_groups.record(groupId)
                              ? m_groups.colour(groupId)
                              : index.data(SpaceAndGroupModel::ColourRole).value<QColor>();
    item.leftTagBrush = SpaceGroupCache::stripedBrush(colour, item.palette, item.devicePixelRatio);
}

void SpaceBrowserItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    bool ok = false;
    const uint spaceId = index.data(SpaceAndGroupModel::ObjectIdRole).toUInt(&ok);
    if (ok && index.data(SpaceAndGroupModel::ArrayIdRole).toInt() == 45 && m_spaces &&
        (m_spaces->hasDependentSubSpaces(spaceId) || m_groups.hasGroupForSpace(spaceId))) {
        const QVariant bars = index.data(SpaceAndGroupModel::ColoursRole);
        const int colours = bars.canConvert<std::vector<QColor>>()
                                ? int(bars.value<std::vector<QColor>>().size())
                                : 0;
        const QRect& row = option.rect;
        const int left = row.left() + scaledPixels(4) + scaledPixels(10) * colours;
        const int top = row.top() + row.height() / 2;
        painter->fillRect(QRect(left, top, scaledPixels(4), row.bottom() - top + 1),
                          m_spaces->colour(spaceId));
    }
    SpaceChildItemDelegate::paint(painter, option, index);
}

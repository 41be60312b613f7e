#include "helpers/touch_station/space_item_delegate.h"

#include "helpers/touch_station/fixture_page_model.h"

#include "model/interface/page_meta_types.h"

#include "appengine/space_group_cache.h"
#include "appengine/space_meta_data.h"

SpaceItemDelegate::SpaceItemDelegate(const SpaceMetaData* spaceMetaData,
                                     const SpaceGroupCache& groups, QObject* parent)
    : AbstractTovikItemDelegate(parent), m_spaceMetaData(spaceMetaData), m_groups(groups)
{
    Touch::registerPageMetaTypes();
    itemTemplate.options = CardStyle::ShowLeftColourTag;
}

void SpaceItemDelegate::initItem(CardStyle& item, const QModelIndex& index) const
{
    const Touch::FixturePageKey key =
        Touch::fixturePageKeyFromVariant(index.data(FixturePageModel::KeyRole));
    switch (key.kind) {
    case Touch::FixturePageKey::SpaceOwner: {
        // A space without display data (id -1 among them) has an invalid colour: no strip colour.
        const QColor colour = m_spaceMetaData ? m_spaceMetaData->colour(key.id) : QColor();
        item.leftTagBrush = colour.isValid() ? QBrush(colour) : QBrush();
        break;
    }
    case Touch::FixturePageKey::GroupOwner:
        item.leftTagBrush = m_groups.stripedBrush(key.id, item.palette, item.devicePixelRatio);
        break;
    default:
        item.leftTagBrush = QBrush();
        break;
    }
    const bool showsPages =
        !Touch::pageTemplateTypesFromVariant(index.data(FixturePageModel::TemplatesRole)).empty();
    if (showsPages) {
        // A template without the detail line leaves the card's detail unread.
        if (!(item.options & CardStyle::ShowDetailedText))
            item.detail = index.data(detailRole).toString();
        item.options |= CardStyle::ShowDetailedText;
    } else {
        item.options &= ~CardStyle::Options(CardStyle::ShowDetailedText);
        item.detail.clear();
    }
}

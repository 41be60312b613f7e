#include "helpers/announcement_inbox_item_delegate.h"

#include "widgets/tovik_style.h"

#include "appengine/announcement.h"
#include "appengine/announcement_model.h"

#include <QModelIndex>

AnnouncementInboxItemDelegate::AnnouncementInboxItemDelegate(QObject* parent)
    : AbstractTovikItemDelegate(parent)
{
    itemTemplate.options |= CardStyle::ShowArrow;
}

void AnnouncementInboxItemDelegate::initItem(CardStyle& item, const QModelIndex& index) const
{
    item.title = index.data(Qt::DisplayRole).toString();
    item.detail = index.data(AnnouncementModel::SubtitleRole).toString();
    item.options.setFlag(CardStyle::ShowDetailedText, !item.detail.isEmpty());
    item.titleFont.setWeight(index.data(AnnouncementModel::ReadRole).toBool() ? QFont::Normal
                                                                              : QFont::Bold);
    if (index.data(AnnouncementModel::PriorityRole).value<Announcement::Priority>() ==
        Announcement::High) {
        item.options |= CardStyle::ShowLeftColourTag;
        item.leftTagBrush =
            QBrush(TovikStyle::colourOf(item.style, QPalette::Current, TovikStyle::Negative));
    }
}

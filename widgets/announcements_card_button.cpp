#include "widgets/announcements_card_button.h"

#include "appengine/announcement_database.h"
#include "widgets/tovik_style.h"

AnnouncementsCardButton::AnnouncementsCardButton(AnnouncementDatabase& announcements,
                                                 QWidget* parent)
    : CardButton(parent), m_announcements(announcements)
{
    setDefaultAction(announcements.action());
    cardStyle().options |= CardStyle::ShowDecoration;
}

void AnnouncementsCardButton::initCardStyle(CardStyle& card) const
{
    CardButton::initCardStyle(card);
    const AnnouncementDatabase::Summary summary = m_announcements.summary();
    card.detail = summary.text;
    card.options.setFlag(CardStyle::ShowDetailedText, !summary.text.isEmpty());
    if (summary.priority == Announcement::High) {
        card.options |= CardStyle::ShowLeftColourTag;
        card.leftTagBrush = TovikStyle::colourOf(style(), QPalette::Current, TovikStyle::Negative);
    }
}

// The landing page's card of the announcements inbox: its summary as detail (no detail line
// while the summary is empty) and a red band at the left edge while the summary asks for
// attention; a click runs the inbox's action.
#pragma once

#include "widgets/card_button.h"

class AnnouncementDatabase;

class AnnouncementsCardButton : public CardButton
{
    Q_OBJECT
public:
    explicit AnnouncementsCardButton(AnnouncementDatabase& announcements,
                                     QWidget* parent = nullptr);

protected:
    void initCardStyle(CardStyle& card) const override;

private:
    AnnouncementDatabase& m_announcements;
};

// The configure-tags helper's page for one open period of an opening-times tag set: a title over
// the period editor. The helper sets the tag set and whether the period is being created before
// it shows the page; the edits made on the page fold into one undo step named by the title, and
// cancelling after an edit asks before they are discarded. createOpenPeriod adds a period and
// its schedule event in one edit of the project.
#pragma once

#include "helpers/configure_tags/opening_times_mouse_handler.h"

#include "widgets/util/helper/helper_page.h"

#include "archive/object_base.h"

class ConfigureOpenPeriodWidget;
class TovikAppEngine;
class TovikTitleLabel;

class ConfigureOpenPeriodPage : public HelperPage
{
    Q_OBJECT
public:
    ConfigureOpenPeriodPage(QWidget* helper, TovikAppEngine& engine);
    ~ConfigureOpenPeriodPage() override;

    int tagSetId() const { return m_tagSetId; }
    void setTagSetId(int tagSetId) { m_tagSetId = tagSetId; }
    bool creating() const { return m_creating; }
    void setCreating(bool creating) { m_creating = creating; }

    // Shows the period with that event id.
    void setOpenPeriod(Archive::ObjectId eventId);
    // Adds the range as a period of the page's tag set and builds its event; the new period's
    // event id, or -1 when the range or the tag set is unusable or the edit failed (reported
    // through the edit-error handlers).
    int createOpenPeriod(const TimeRangeInWeek& range);

    // The title, and the name of the page's undo step, while a period is shown.
    void updateTitle();

    ConfigureOpenPeriodWidget* widget() const { return m_widget; }
    QString title() const;

    void enter() override;
    void retranslate() override;
    bool leave(HelperLeaveReason reason) override;

private:
    int m_tagSetId = -1;
    TovikTitleLabel* m_title;
    ConfigureOpenPeriodWidget* m_widget;
    bool m_creating = false;
};

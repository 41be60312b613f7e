// The wizard in which the user lists the project's tag sets, creates one by choosing its
// behaviour, and configures any kind with its tags and opening periods. It edits nothing itself:
// it builds the pages and the per-kind widgets, routes their requests from page to page, checks
// the project's capacities before anything is created, and makes Finish and Cancel on the pages
// below the list return to the parent page. Everything kept becomes one "Configure tag sets" step.
#pragma once

#include "helpers/configure_tags/opening_times_mouse_handler.h"

#include "widgets/util/helper/helper_widget.h"

#include "model/tag_set.h"

#include "archive/object_base.h"

class ConfigureOpenPeriodPage;
class ConfigureTagPage;
class ConfigureTagSetPage;
class SelectBehaviourPage;
class TagSetsPage;
class TovikAppEngine;

class ConfigureTagsHelper : public HelperWidget
{
    Q_OBJECT
public:
    enum PageIds {
        TagSetsPageId = 0,
        SelectBehaviourPageId = 1,
        TagSetPageId = 2,
        TagPageId = 3,
        OpenPeriodPageId = 4
    };

    ConfigureTagsHelper(TovikAppEngine& engine, QWidget* parent = nullptr);
    ~ConfigureTagsHelper() override;

    void retranslate() override;
    bool canFinish() override;
    bool canCancel() override;

    void onCreateNewTagSet();
    // The behaviour menu's value; one that holds no TagSet::Type is no choice.
    void onBehaviourSelected(const QVariant& kind);
    void onEditTagSet(Archive::ObjectId tagSetId);
    void onCreateNewTag();
    void onEditTag(Archive::ObjectId tagId);
    void onEditPeriod(Archive::ObjectId eventId);
    void onAddPeriod(const TimeRangeInWeek& range);

    TagSetsPage* tagSetsPage() const { return m_tagSetsPage; }
    SelectBehaviourPage* behaviourPage() const { return m_behaviourPage; }
    ConfigureTagSetPage* tagSetPage() const { return m_tagSetPage; }
    ConfigureTagPage* tagPage() const { return m_tagPage; }
    ConfigureOpenPeriodPage* openPeriodPage() const { return m_openPeriodPage; }
    HelperPageId currentPageId() const;

private:
    void createPages();
    void createTagSetWidgets();
    bool canCreateTagSet();
    bool canCreateScheduledEvents(int count);
    // The new tag set's id, or -1 when it could not be created (reported as "Create tags").
    Archive::ObjectId createTagSet(TagSet::Type kind);
    void returnToTagSet(Archive::ObjectId tagSetId);
    bool tagSetPageIsCurrent() const;
    // Back to the parent of the current page; true when the helper itself may close.
    bool returnToParent();

    TovikAppEngine& m_engine;
    TagSetsPage* m_tagSetsPage = nullptr;
    SelectBehaviourPage* m_behaviourPage = nullptr;
    ConfigureTagSetPage* m_tagSetPage = nullptr;
    ConfigureTagPage* m_tagPage = nullptr;
    ConfigureOpenPeriodPage* m_openPeriodPage = nullptr;
};

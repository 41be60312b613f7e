#include "helpers/configure_tags/configure_tags_helper.h"

#include "helpers/configure_tags/configure_open_period_page.h"
#include "helpers/configure_tags/configure_tags_helper_pages.h"
#include "helpers/configure_tags/custom_tags_properties_widget.h"
#include "helpers/configure_tags/custom_tags_widget.h"
#include "helpers/configure_tags/day_or_night_tags_properties_widget.h"
#include "helpers/configure_tags/day_or_night_tags_widget.h"
#include "helpers/configure_tags/emergency_tags_properties_widget.h"
#include "helpers/configure_tags/occupancy_tags_properties_widget.h"
#include "helpers/configure_tags/opening_times_tags_properties_widget.h"
#include "helpers/configure_tags/opening_times_tags_widget.h"
#include "helpers/configure_tags/rotary_dial_tags_properties_widget.h"
#include "helpers/configure_tags/rotary_dial_tags_widget.h"
#include "helpers/configure_tags/season_tags_properties_widget.h"
#include "helpers/configure_tags/season_tags_widget.h"
#include "helpers/configure_tags/select_behaviour_page.h"
#include "helpers/configure_tags/twenty_four_hour_rhythm_tags_properties_widget.h"
#include "helpers/configure_tags/twenty_four_hour_rhythm_tags_widget.h"
#include "helpers/configure_tags/type_of_day_tags_properties_widget.h"
#include "helpers/configure_tags/type_of_day_tags_widget.h"

#include "widgets/util/helper/helper_undo_manager.h"

#include "commands/operations/tag_set_operations.h"

#include "operations/capacity_checks.h"
#include "operations/tag_creation.h"

#include "appengine/tovik_app_engine.h"

#include "zelkor_widgets/archive_command.h"

#include "archive/archive_exception.h"
#include "archive/const_object_ptr.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"

namespace {

constexpr Archive::ArrayId tagSetKind = 46;
constexpr Archive::ArrayId tagKind = 47;
constexpr Archive::ArrayId scheduledEventKind = 52;
constexpr int helperDatabase = 0;

HelperNavigationMask buttonsOf(int bits)
{
    return HelperNavigationMask(QFlag(bits));
}

} // namespace

ConfigureTagsHelper::ConfigureTagsHelper(TovikAppEngine& engine, QWidget* parent)
    : HelperWidget(parent, std::make_unique<HelperUndoManager>(engine)), m_engine(engine)
{
    qRegisterMetaType<TagSet::Type>("TagSet::Type");
    createPages();
    createTagSetWidgets();
}

ConfigureTagsHelper::~ConfigureTagsHelper() = default;

void ConfigureTagsHelper::createPages()
{
    m_tagSetsPage = new TagSetsPage(this, m_engine);
    m_tagSetsPage->setButtonMask(buttonsOf(12));
    addPage(TagSetsPageId, m_tagSetsPage);
    m_behaviourPage = new SelectBehaviourPage(this);
    m_behaviourPage->setButtonMask(buttonsOf(1));
    addPage(SelectBehaviourPageId, m_behaviourPage);
    m_tagSetPage = new ConfigureTagSetPage(this, m_engine);
    m_tagSetPage->setButtonMask(buttonsOf(12));
    addPage(TagSetPageId, m_tagSetPage);
    m_tagPage = new ConfigureTagPage(this, m_engine);
    m_tagPage->setButtonMask(buttonsOf(12));
    addPage(TagPageId, m_tagPage);
    m_openPeriodPage = new ConfigureOpenPeriodPage(this, m_engine);
    m_openPeriodPage->setButtonMask(buttonsOf(12));
    addPage(OpenPeriodPageId, m_openPeriodPage);

    connect(m_tagSetsPage, &TagSetsPage::createNewTagSet, this,
            &ConfigureTagsHelper::onCreateNewTagSet);
    connect(m_tagSetsPage, &TagSetsPage::editTagSet, this, &ConfigureTagsHelper::onEditTagSet);
    connect(m_behaviourPage, &HelperMenuPage::activated, this,
            &ConfigureTagsHelper::onBehaviourSelected);
}

void ConfigureTagsHelper::createTagSetWidgets()
{
    auto connectTagList = [this](TagListTagsWidget* widget) {
        connect(widget, &TagListTagsWidget::createNewTag, this,
                &ConfigureTagsHelper::onCreateNewTag);
        connect(widget, &TagListTagsWidget::editTag, this, &ConfigureTagsHelper::onEditTag);
        m_tagSetPage->addTagsWidget(widget);
    };
    connectTagList(new CustomTagsWidget(m_engine));
    m_tagSetPage->addTagsWidget(new DayOrNightTagsWidget(m_engine));
    auto* openingTimes = new OpeningTimesTagsWidget(m_engine);
    connect(openingTimes, &OpeningTimesTagsWidget::editPeriod, this,
            &ConfigureTagsHelper::onEditPeriod);
    connect(openingTimes, &OpeningTimesTagsWidget::addPeriod, this,
            &ConfigureTagsHelper::onAddPeriod);
    m_tagSetPage->addTagsWidget(openingTimes);
    connectTagList(new TwentyFourHourRhythmTagsWidget(m_engine));
    connectTagList(new TypeOfDayTagsWidget(m_engine));
    connectTagList(new SeasonTagsWidget(m_engine));
    auto* rotaryDial = new RotaryDialTagsWidget(m_engine);
    connect(rotaryDial, &TagListTagsWidget::editTag, this, &ConfigureTagsHelper::onEditTag);
    m_tagSetPage->addTagsWidget(rotaryDial);

    for (ConfigureTagSetWidget* widget :
         {static_cast<ConfigureTagSetWidget*>(new CustomTagsPropertiesWidget(m_engine)),
          static_cast<ConfigureTagSetWidget*>(new DayOrNightTagsPropertiesWidget(m_engine)),
          static_cast<ConfigureTagSetWidget*>(new EmergencyTagsPropertiesWidget(m_engine)),
          static_cast<ConfigureTagSetWidget*>(new OccupancyTagsPropertiesWidget(m_engine)),
          static_cast<ConfigureTagSetWidget*>(new OpeningTimesTagsPropertiesWidget(m_engine)),
          static_cast<ConfigureTagSetWidget*>(new RotaryDialTagsPropertiesWidget(m_engine)),
          static_cast<ConfigureTagSetWidget*>(new SeasonTagsPropertiesWidget(m_engine)),
          static_cast<ConfigureTagSetWidget*>(
              new TwentyFourHourRhythmTagsPropertiesWidget(m_engine)),
          static_cast<ConfigureTagSetWidget*>(new TypeOfDayTagsPropertiesWidget(m_engine))})
        m_tagSetPage->addPropertiesWidget(widget);
}

void ConfigureTagsHelper::retranslate()
{
    setTitle(tr("Configure Tag Sets"));
    undoManager()->setText(tr("Configure tag sets"));
    HelperWidget::retranslate();
}

HelperPageId ConfigureTagsHelper::currentPageId() const
{
    const std::optional<HelperPageId> id = pageId(getCurrentPage());
    return id ? *id : TagSetsPageId;
}

bool ConfigureTagsHelper::tagSetPageIsCurrent() const
{
    return m_tagSetPage->isCurrent();
}

bool ConfigureTagsHelper::canCreateTagSet()
{
    const std::uint32_t limit = Archive::arrayIdLimit(tagSetKind, helperDatabase);
    if (Archive::objectCount(tagSetKind, helperDatabase) < limit)
        return true;
    execNotice(this, tr("The tags couldn't be created."),
               tr("The maximum number of %n set(s) of tags have already been created.", nullptr,
                  int(limit)),
               tr("Ok"));
    return false;
}

bool ConfigureTagsHelper::canCreateScheduledEvents(int count)
{
    if (PendaxOperations::hasCapacity(scheduledEventKind, std::uint64_t(count)))
        return true;
    execNotice(this, tr("Not enough capacity to add new open period"),
               tr("The maximum number of %n scheduled event(s) have already been created.", nullptr,
                  int(Archive::arrayIdLimit(scheduledEventKind, helperDatabase))),
               tr("Ok"));
    return false;
}

void ConfigureTagsHelper::onCreateNewTagSet()
{
    if (canCreateTagSet())
        showPage(SelectBehaviourPageId);
}

void ConfigureTagsHelper::onBehaviourSelected(const QVariant& kind)
{
    // Only a value of the menu's own type is a choice; anything else creates nothing.
    if (kind.userType() != qMetaTypeId<TagSet::Type>()) {
        goBackToPage(TagSetsPageId);
        return;
    }
    showPage(TagSetPageId);
    const Archive::ObjectId tagSetId = createTagSet(kind.value<TagSet::Type>());
    if (tagSetId == Archive::INVALID_OBJECT)
        goBackToPage(TagSetsPageId);
    else
        m_tagSetPage->setTagSet(tagSetId);
}

Archive::ObjectId ConfigureTagsHelper::createTagSet(TagSet::Type kind)
{
    const QString what = tr("Create tags");
    try {
        if (!m_engine.flavour())
            throw std::runtime_error("no flavour");
        Archive::EditTransaction transaction(helperDatabase);
        const std::uint32_t id = TovikOperations::createTagSet(kind, *m_engine.flavour());
        transaction.commit();
        return id;
    } catch (const Archive::archive_exception& error) {
        if (ArchiveCommand::archiveErrorHandler)
            ArchiveCommand::archiveErrorHandler(what, error);
    } catch (...) {
        if (ArchiveCommand::errorHandler)
            ArchiveCommand::errorHandler(what);
    }
    return Archive::INVALID_OBJECT;
}

void ConfigureTagsHelper::onEditTagSet(Archive::ObjectId tagSetId)
{
    m_tagSetPage->setTagSet(tagSetId);
    showPage(TagSetPageId);
}

void ConfigureTagsHelper::onCreateNewTag()
{
    if (!tagSetPageIsCurrent())
        return;
    // The project-wide limit is told first; its own message would only repeat the notice.
    if (!PendaxOperations::hasCapacity(tagKind, 1)) {
        execNotice(this, tr("The tag couldn't be created."),
                   tr("The maximum number of %n tag(s) have already been created.", nullptr,
                      int(Archive::arrayIdLimit(tagKind, helperDatabase))),
                   tr("Ok"));
        return;
    }
    const std::int32_t tagSetId = m_tagSetPage->tagSetId();
    const auto tagSet = tagSetId < 0
                            ? Archive::ConstObjectPtr<TagSet>()
                            : Archive::ConstObjectPtr<TagSet>::find(std::uint32_t(tagSetId));
    if (!tagSet)
        return;
    if (!TagOperations::canAddTagsToTagSet(std::uint32_t(tagSetId), 1)) {
        execNotice(this, tr("The tag couldn't be created."),
                   tr("The maximum number of %n tag(s) have already been created in the tag set.",
                      nullptr, TagOperations::maxTagsPerTagSet(tagSet->type())),
                   tr("Ok"));
        return;
    }
    m_tagSetPage->pauseForSubPage();
    m_tagPage->createTag(Archive::ObjectId(tagSetId));
    showPage(TagPageId);
}

void ConfigureTagsHelper::onEditTag(Archive::ObjectId tagId)
{
    if (!tagSetPageIsCurrent())
        return;
    m_tagSetPage->pauseForSubPage();
    m_tagPage->editTag(tagId);
    showPage(TagPageId);
}

void ConfigureTagsHelper::onEditPeriod(Archive::ObjectId eventId)
{
    // Edit with nothing selected names no period: there is nothing to open.
    if (!tagSetPageIsCurrent() || eventId == Archive::INVALID_OBJECT)
        return;
    m_tagSetPage->pauseForSubPage();
    m_openPeriodPage->setTagSetId(m_tagSetPage->tagSetId());
    m_openPeriodPage->setOpenPeriod(eventId);
    m_openPeriodPage->setCreating(false);
    showPage(OpenPeriodPageId);
}

void ConfigureTagsHelper::onAddPeriod(const TimeRangeInWeek& range)
{
    if (!tagSetPageIsCurrent() || !canCreateScheduledEvents(1))
        return;
    m_openPeriodPage->setTagSetId(m_tagSetPage->tagSetId());
    m_openPeriodPage->setCreating(true);
    m_tagSetPage->pauseForSubPage();
    showPage(OpenPeriodPageId);
    const int eventId = m_openPeriodPage->createOpenPeriod(range);
    if (eventId != -1) {
        m_openPeriodPage->setOpenPeriod(Archive::ObjectId(eventId));
        return;
    }
    m_tagSetPage->setTagSet(Archive::ObjectId(m_openPeriodPage->tagSetId()));
    goBackToPage(TagSetPageId);
}

void ConfigureTagsHelper::returnToTagSet(Archive::ObjectId tagSetId)
{
    m_tagSetPage->setTagSet(tagSetId);
    goBackToPage(TagSetPageId);
}

bool ConfigureTagsHelper::returnToParent()
{
    switch (currentPageId()) {
    case TagSetPageId:
        goBackToPage(TagSetsPageId);
        return false;
    case TagPageId:
        returnToTagSet(Archive::ObjectId(m_tagPage->parentTagSet()));
        return false;
    case OpenPeriodPageId:
        returnToTagSet(Archive::ObjectId(m_openPeriodPage->tagSetId()));
        return false;
    default:
        return true;
    }
}

bool ConfigureTagsHelper::canFinish()
{
    return returnToParent();
}

bool ConfigureTagsHelper::canCancel()
{
    if (!returnToParent())
        return false;
    // On the list and on the behaviour menu alike, closing reverts everything: ask first.
    return !undoManager()->canUndo() || confirmDiscardChanges(this);
}

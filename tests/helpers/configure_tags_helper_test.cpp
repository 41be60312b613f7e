// The configure-tags helper on a real project: opened from the Control tab's "Configure Tags..."
// card, its page buttons, Finish and Cancel returning to the parent page, the capacity notices
// for tag sets, tags and scheduled events, creating a tag set by behaviour, the tag set page's
// tabs and title per kind, and the opening-times week with its period actions and keys.
#include "../models/tag_models_test.h"

#include "helpers/configure_tags/components/tag_set_name_component.h"
#include "helpers/configure_tags/configure_open_period_page.h"
#include "helpers/configure_tags/configure_tags_helper.h"
#include "helpers/configure_tags/configure_tags_helper_pages.h"
#include "helpers/configure_tags/day_check_box_widget.h"
#include "helpers/configure_tags/days_of_week_tag_widget.h"
#include "helpers/configure_tags/opening_times_tags_widget.h"
#include "helpers/configure_tags/select_behaviour_page.h"
#include "helpers/configure_tags/tag_list_tags_widget.h"
#include "helpers/configure_tags/tag_list_widget.h"
#include "helpers/helper_launch_actions_service.h"
#include "helpers/tovik_schedule_column_view.h"

#include "support/helper_overlays.h"
#include "support/modal_helper_watch.h"

#include "widgets/card_button.h"
#include "widgets/control_context_widget.h"
#include "widgets/object_view_widget.h"
#include "widgets/theme_resources.h"
#include "widgets/tovik_segmented_control.h"
#include "widgets/util/helper/helper_undo_manager.h"

#include "models/opening_times_model.h"

#include "commands/operations/schedule_builder_service.h"
#include "commands/operations/tag_set_operations.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "operations/schedule_builder_access.h"

#include "appengine/gui_features_manager.h"

#include "model/gui_feature.h"

#include "project/flavour_definition.h"
#include "scheduling/scheduling_event.h"

#include "model/days_of_week_tag.h"
#include "model/gui_features.h"
#include "model/hardware_input_tag_set.h"
#include "model/object_display_names.h"
#include "model/opening_times_tag_set.h"

#include "zelkor_core/calendar_texts.h"

#include "zelkor_widgets/archive_command.h"
#include "zelkor_widgets/plan_transform_controller.h"

#include "archive/archive_exception.h"
#include "archive/object_access.h"
#include "archive/object_array.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <set>

#include <memory>

namespace {

using helper_overlays::OverlayAnswer;
using TagModelTest::tagArray;
using TagModelTest::TagModelsTest;
using TagModelTest::tagSetArray;

class ConfigureTagsHelperTest : public TagModelsTest
{
protected:
    void registerServices() override
    {
        TagModelsTest::registerServices();
        registerHelperLaunchActionsService();
    }

    void TearDown() override
    {
        if (helper && helper->isVisible()) {
            OverlayAnswer discard;
            discard.click = QStringLiteral("Discard");
            helper_overlays::answerOverlay(discard);
            while (helper->isVisible() && helper->currentPageId() != 0)
                helper->reject();
            helper->reject();
        }
        helper.reset();
        ArchiveCommand::archiveErrorHandler = {};
        ArchiveCommand::errorHandler = {};
        ScheduleBuilderAccess::setInstance(nullptr);
        TagModelsTest::TearDown();
    }

    FlavourDefinition* engineFlavour() override
    {
        flavour = FlavourDefinition::create(QStringLiteral("veloran"), false);
        return flavour.get();
    }

    void SetUp() override
    {
        TagModelsTest::SetUp();
        ScheduleBuilderAccess::setInstance(&scheduleBuilder);
        ArchiveCommand::archiveErrorHandler = [this](const QString& what,
                                                     const Archive::archive_exception& error) {
            errors << what + QStringLiteral(": ") + QString::fromUtf8(error.what());
        };
        ArchiveCommand::errorHandler = [this](const QString& what) { errors << what; };
    }

    void openHelper()
    {
        helper = std::make_unique<ConfigureTagsHelper>(*engine, nullptr);
        helper->resize(1000, 760);
        helper->open();
        QApplication::processEvents();
    }

    std::uint32_t createSet(TagSet::Type kind, const QString& name = QString())
    {
        std::uint32_t id = Archive::INVALID_OBJECT;
        commit([&] {
            id = TovikOperations::createTagSet(kind, *engine->flavour());
            if (!name.isEmpty())
                Archive::editObject<TagSet>(id)->setUserName(name);
        });
        return id;
    }

    static std::vector<std::uint32_t> tagsOf(std::uint32_t setId)
    {
        return Archive::ConstObjectPtr<TagSet>::find(setId)->tagIds();
    }

    // Tag-set and tag changes reach the engine as each edit commits, as in the program.
    void deliverAtCommit()
    {
        for (const auto& transponder : transponders) {
            const Archive::ArrayId arrayId = transponder->arrayId();
            if (arrayId == tagSetArray)
                transponder->callback = [this](const Archive::ArrayChangeSignal& signal) {
                    engine->onTagSetsChanged(signal);
                };
            else if (arrayId == tagArray)
                transponder->callback = [this](const Archive::ArrayChangeSignal& signal) {
                    engine->onTagsChanged(signal);
                };
        }
    }

    // A click on the box itself, wherever its text lies.
    static void clickIndicator(QCheckBox* box)
    {
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect indicator =
            box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, indicator.center());
    }

    static int mask(HelperPage* page) { return int(page->buttonMask()); }

    void clickFinish()
    {
        QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
        deliver();
    }
    void clickCancel()
    {
        QTest::mouseClick(helper->cancelButton(), Qt::LeftButton);
        deliver();
    }

    QAction* listAction(int kind) const { return helper->tagSetsPage()->list()->action(kind); }

    // Triggers the action while an overlay answer records what it showed.
    OverlayAnswer noticeFrom(const std::function<void()>& action,
                             const QString& click = QStringLiteral("Ok"))
    {
        OverlayAnswer answer;
        answer.click = click;
        helper_overlays::answerOverlay(answer);
        action();
        answer.watch.reset();
        return answer;
    }

    std::unique_ptr<FlavourDefinition> flavour;
    TovikOperations::ScheduleBuilderService scheduleBuilder;
    std::unique_ptr<ConfigureTagsHelper> helper;
    QStringList errors;
};

TEST_F(ConfigureTagsHelperTest, ControlTabCardOpensTheListModallyAndCloses)
{
    GuiFeatures features;
    for (int i = 0; i < GuiFeatureCount; ++i)
        features.setState(i, GuiFeatures::Auto);
    features.setState(FeatureTags, GuiFeatures::Enabled);
    engine->guiFeaturesManager().update(features);
    ControlContextWidget control(*engine);
    control.resize(600, 400);
    control.show();
    ASSERT_TRUE(control.configureTagsButton()->isEnabled());

    QString title;
    HelperPageId page = -1;
    std::vector<int> masks;
    ModalHelperWatch<ConfigureTagsHelper> watch([&](ConfigureTagsHelper& shown) {
        title = shown.title();
        page = shown.currentPageId();
        for (HelperPageId id = 0; id <= 4; ++id)
            masks.push_back(mask(shown.page(id)));
    });
    QTest::mouseClick(control.configureTagsButton(), Qt::LeftButton);
    // The action runs its helper queued, once the click has returned.
    for (int wait = 0; wait < 200 && watch.shown == 0; ++wait)
        QTest::qWait(10);
    EXPECT_EQ(watch.shown, 1);
    EXPECT_EQ(title, QStringLiteral("Configure Tag Sets"));
    EXPECT_EQ(page, 0);
    EXPECT_EQ(masks, (std::vector<int>{12, 1, 12, 12, 12}));
    EXPECT_TRUE(watch.opened.isNull()) << "destroyed when exec returned";
}

// The whole road as a person takes it: the Control tab's card, Add, the type-of-day card, a
// weekday taken from one tag (the set then refuses to finish) and given to the other, Finish on
// every page; the project keeps the set with its events as one undo step.
TEST_F(ConfigureTagsHelperTest, ATypeOfDaySetIsMadeAndAssignedFromTheControlTab)
{
    GuiFeatures features;
    for (int i = 0; i < GuiFeatureCount; ++i)
        features.setState(i, GuiFeatures::Auto);
    features.setState(FeatureTags, GuiFeatures::Enabled);
    engine->guiFeaturesManager().update(features);
    deliverAtCommit();
    ControlContextWidget control(*engine);
    control.show();
    const int steps = undoCount();
    const std::uint32_t eventsBefore =
        Archive::objectCount(getArrayIdForType<Tovik::SchedulingEvent>());

    std::int32_t created = -1;
    QStringList refusal;
    ModalHelperWatch<ConfigureTagsHelper> watch([&](ConfigureTagsHelper& shown) {
        shown.tagSetsPage()->list()->action(ObjectViewWidget::Add)->trigger();
        ASSERT_EQ(shown.currentPageId(), 1);
        CardButton* card =
            shown.behaviourPage()->optionButton(QVariant::fromValue(TagSet::Type::TypeOfDay));
        ASSERT_NE(card, nullptr);
        QTest::mouseClick(card, Qt::LeftButton);
        deliver();
        ASSERT_EQ(shown.currentPageId(), 2);
        created = shown.tagSetPage()->tagSetId();
        auto* tags = dynamic_cast<TagListTagsWidget*>(shown.tagSetPage()->currentTagsWidget());
        ASSERT_NE(tags, nullptr);

        // Sunday leaves the non-working days, so no tag holds it.
        const auto editDays = [&](const QString& name, bool sundayChecked) {
            QAbstractItemView* view = tags->list()->view();
            QModelIndex row;
            for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r) {
                const QModelIndex index = view->model()->index(r, 0, view->rootIndex());
                const auto tag = Archive::ConstObjectPtr<Tag>::find(
                    std::uint32_t(index.data(Qt::UserRole).toInt()));
                if (tag && tag->userObjectId().name() == name)
                    row = index;
            }
            ASSERT_TRUE(row.isValid()) << name.toStdString();
            view->setCurrentIndex(row);
            view->selectionModel()->select(row, QItemSelectionModel::ClearAndSelect);
            tags->list()->action(ObjectViewWidget::Edit)->trigger();
            ASSERT_EQ(shown.currentPageId(), 3);
            auto* editor = dynamic_cast<DaysOfWeekTagWidget*>(shown.tagPage()->currentEditor());
            ASSERT_NE(editor, nullptr);
            for (DayCheckBoxWidget* box : editor->dayBoxes())
                if (box->day() == 0 && box->isChecked() != sundayChecked)
                    clickIndicator(box->checkBox());
            deliver();
            QTest::mouseClick(shown.finishButton(), Qt::LeftButton);
            deliver();
            ASSERT_EQ(shown.currentPageId(), 2);
        };
        editDays(QStringLiteral("Non-working"), false);
        OverlayAnswer notice;
        notice.click = QStringLiteral("Ok");
        helper_overlays::answerOverlay(notice);
        QTest::mouseClick(shown.finishButton(), Qt::LeftButton);
        notice.watch.reset();
        refusal = notice.texts;
        ASSERT_EQ(shown.currentPageId(), 2);

        editDays(QStringLiteral("Working"), true);
        QTest::mouseClick(shown.finishButton(), Qt::LeftButton);
        deliver();
        ASSERT_EQ(shown.currentPageId(), 0);
    });
    QTest::mouseClick(control.configureTagsButton(), Qt::LeftButton);
    for (int wait = 0; wait < 300 && watch.shown == 0; ++wait)
        QTest::qWait(10);
    deliver();
    ASSERT_EQ(watch.shown, 1);
    EXPECT_TRUE(refusal.contains(QStringLiteral("All days must have an assigned tag.")))
        << refusal.join('|').toStdString();

    ASSERT_GE(created, 0);
    const auto tagSet = Archive::ConstObjectPtr<TagSet>::find(std::uint32_t(created));
    ASSERT_TRUE(tagSet);
    EXPECT_EQ(tagSet->type(), TagSet::Type::TypeOfDay);
    std::uint8_t assigned = 0;
    std::uint8_t working = 0;
    for (const std::uint32_t tagId : tagSet->tagIds()) {
        const auto tag = Archive::ConstObjectPtr<DaysOfWeekTag>::find(tagId);
        ASSERT_TRUE(tag);
        assigned |= tag->dayMask();
        if (tag->userObjectId().name() == QStringLiteral("Working"))
            working = tag->dayMask();
    }
    EXPECT_EQ(assigned & 0x7F, 0x7F);
    EXPECT_EQ(working & 0x7F, 0x3F) << "Sunday to Friday";
    EXPECT_GT(Archive::objectCount(getArrayIdForType<Tovik::SchedulingEvent>()), eventsBefore)
        << "the set's scheduled events";
    EXPECT_EQ(undoCount(), steps + 1);
    EXPECT_EQ(lastUndoText(), QStringLiteral("Configure tag sets"));
    engineUndoManager(*engine)->activeStack()->undo();
    deliver();
    EXPECT_FALSE(Archive::ConstObjectPtr<TagSet>::find(std::uint32_t(created)));
}

TEST_F(ConfigureTagsHelperTest, FinishOnThePagesBelowTheListReturnsAndOnlyTheListCloses)
{
    const std::uint32_t custom = createSet(TagSet::Type::Custom, QStringLiteral("Modes"));
    const int steps = undoCount();
    openHelper();
    helper->onEditTagSet(custom);
    ASSERT_EQ(helper->currentPageId(), 2);
    EXPECT_EQ(helper->finishButton()->text(), QStringLiteral("Commit"));
    clickFinish();
    EXPECT_EQ(helper->currentPageId(), 0);
    EXPECT_TRUE(helper->isVisible());

    // A new tag: Finish keeps it and shows its tag set again.
    helper->onEditTagSet(custom);
    const std::size_t before = tagsOf(custom).size();
    helper->onCreateNewTag();
    deliver();
    ASSERT_EQ(helper->currentPageId(), 3);
    ASSERT_EQ(tagsOf(custom).size(), before + 1);
    clickFinish();
    EXPECT_EQ(helper->currentPageId(), 2);
    EXPECT_EQ(helper->tagSetPage()->tagSetId(), std::int32_t(custom));
    EXPECT_EQ(tagsOf(custom).size(), before + 1);

    // Cancel on the tag page removes the new tag again.
    helper->onCreateNewTag();
    deliver();
    ASSERT_EQ(tagsOf(custom).size(), before + 2);
    clickCancel();
    EXPECT_EQ(helper->currentPageId(), 2);
    EXPECT_EQ(tagsOf(custom).size(), before + 1);

    clickFinish();
    ASSERT_EQ(helper->currentPageId(), 0);
    clickFinish();
    EXPECT_FALSE(helper->isVisible());
    EXPECT_EQ(undoCount(), steps + 1);
    EXPECT_EQ(lastUndoText(), QStringLiteral("Configure tag sets"));
    EXPECT_EQ(tagsOf(custom).size(), before + 1);
}

TEST_F(ConfigureTagsHelperTest, CancelOnTheListAsksOnlyAfterAChange)
{
    openHelper();
    clickCancel();
    EXPECT_FALSE(helper->isVisible()) << "nothing to discard: closes at once";

    openHelper();
    listAction(ObjectViewWidget::Add)->trigger();
    ASSERT_EQ(helper->currentPageId(), 1);
    helper->onBehaviourSelected(QVariant::fromValue(TagSet::Type::Custom));
    deliver();
    clickFinish();
    ASSERT_EQ(helper->currentPageId(), 0);
    const OverlayAnswer declined = noticeFrom([&] { clickCancel(); }, QStringLiteral("Cancel"));
    EXPECT_TRUE(declined.shown);
    EXPECT_TRUE(declined.texts.contains(QStringLiteral("Discard all changes made?")));
    EXPECT_TRUE(helper->isVisible());
    const std::size_t sets = Archive::objectCount(tagSetArray);
    const OverlayAnswer agreed = noticeFrom([&] { clickCancel(); }, QStringLiteral("Discard"));
    EXPECT_TRUE(agreed.shown);
    EXPECT_FALSE(helper->isVisible());
    deliver();
    EXPECT_EQ(Archive::objectCount(tagSetArray), sets - 1);
}

// Closing the window on the behaviour menu after an edit asks as the list does, instead of
// reverting everything silently; Escape there does nothing, as the page shows no Cancel.
TEST_F(ConfigureTagsHelperTest, ClosingOnTheBehaviourMenuAfterAnEditAsksFirst)
{
    openHelper();
    listAction(ObjectViewWidget::Add)->trigger();
    helper->onBehaviourSelected(QVariant::fromValue(TagSet::Type::Season));
    deliver();
    clickFinish();
    listAction(ObjectViewWidget::Add)->trigger();
    ASSERT_EQ(helper->currentPageId(), 1);
    QTest::keyClick(helper.get(), Qt::Key_Escape);
    EXPECT_TRUE(helper->isVisible());
    const OverlayAnswer declined = noticeFrom([&] { helper->close(); }, QStringLiteral("Cancel"));
    EXPECT_TRUE(declined.shown);
    EXPECT_TRUE(declined.texts.contains(QStringLiteral("Discard all changes made?")));
    EXPECT_TRUE(helper->isVisible());
    EXPECT_EQ(helper->currentPageId(), 1);
    EXPECT_EQ(Archive::objectCount(tagSetArray), 1u);
}

TEST_F(ConfigureTagsHelperTest, ABehaviourCreatesItsSetWithTheNextNumberAndShowsIt)
{
    const std::uint32_t first = createSet(TagSet::Type::Custom);
    openHelper();
    listAction(ObjectViewWidget::Add)->trigger();
    ASSERT_EQ(helper->currentPageId(), 1);
    helper->onBehaviourSelected(QVariant::fromValue(TagSet::Type::TypeOfDay));
    deliver();
    ASSERT_EQ(helper->currentPageId(), 2) << errors.join('|').toStdString();
    const std::int32_t shown = helper->tagSetPage()->tagSetId();
    ASSERT_GE(shown, 0);
    ASSERT_NE(std::uint32_t(shown), first);
    const auto created = Archive::ConstObjectPtr<TagSet>::find(std::uint32_t(shown));
    EXPECT_EQ(created->type(), TagSet::Type::TypeOfDay);
    EXPECT_EQ(created->tagIds().size(), 2u) << "its default tags";
    EXPECT_EQ(created->userObjectId().number(),
              Archive::ConstObjectPtr<TagSet>::find(first)->userObjectId().number() + 1);
    EXPECT_EQ(helper->tagSetPage()->title(), QStringLiteral("Configure the type of day tag set"));
}

// A menu value that holds no kind is no choice: it creates nothing (not an occupancy set).
TEST_F(ConfigureTagsHelperTest, AValueThatIsNoKindCreatesNothing)
{
    openHelper();
    for (const QVariant& value : {QVariant(), QVariant(QStringLiteral("x")), QVariant(3)}) {
        listAction(ObjectViewWidget::Add)->trigger();
        ASSERT_EQ(helper->currentPageId(), 1);
        helper->onBehaviourSelected(value);
        deliver();
        EXPECT_EQ(helper->currentPageId(), 0);
        EXPECT_EQ(Archive::objectCount(tagSetArray), 0u);
    }
}

struct TagSetLimitCase
{
    std::uint32_t limit;
    const char* text;
};

TEST_F(ConfigureTagsHelperTest, AddAtTheTagSetLimitShowsTheNoticeAndStays)
{
    for (const TagSetLimitCase c :
         {TagSetLimitCase{40, "The maximum number of 40 set(s) of tags have already been created."},
          TagSetLimitCase{43,
                          "The maximum number of 43 set(s) of tags have already been created."}}) {
        SCOPED_TRACE(c.limit);
        Archive::getArray(tagSetArray, 0)->allocator.setCapacity(c.limit);
        ASSERT_EQ(Archive::arrayIdLimit(tagSetArray), c.limit);
        commit([&] {
            for (std::uint32_t n = Archive::objectCount(tagSetArray); n < c.limit; ++n)
                TovikOperations::createTagSet(TagSet::Type::Custom, *engine->flavour());
        });
        openHelper();
        const OverlayAnswer notice =
            noticeFrom([&] { listAction(ObjectViewWidget::Add)->trigger(); });
        ASSERT_TRUE(notice.shown);
        EXPECT_TRUE(notice.texts.contains(QStringLiteral("The tags couldn't be created.")));
        EXPECT_TRUE(notice.texts.contains(QString::fromUtf8(c.text)))
            << notice.texts.join('|').toStdString();
        EXPECT_EQ(notice.buttons, QStringList{QStringLiteral("Ok")});
        EXPECT_EQ(helper->currentPageId(), 0);
        clickCancel();
        helper.reset();
    }
}

TEST_F(ConfigureTagsHelperTest, TagLimitsOfTheSetAndOfTheProject)
{
    const std::uint32_t typeOfDay = createSet(TagSet::Type::TypeOfDay);
    const std::uint32_t custom = createSet(TagSet::Type::Custom);
    commit([&] {
        for (int n = int(tagsOf(typeOfDay).size()); n < 7; ++n)
            addTag<DaysOfWeekTag>(typeOfDay, QStringLiteral("Day %1").arg(n), 100 + n);
        for (int n = int(tagsOf(custom).size()); n < 20; ++n)
            addTag(custom, QStringLiteral("Mode %1").arg(n), 200 + n);
    });
    openHelper();
    const auto refusal = [&](std::uint32_t set) {
        helper->onEditTagSet(set);
        OverlayAnswer notice = noticeFrom([&] { helper->onCreateNewTag(); });
        EXPECT_EQ(helper->currentPageId(), 2);
        clickFinish();
        return notice;
    };
    const OverlayAnswer seven = refusal(typeOfDay);
    EXPECT_TRUE(seven.texts.contains(QStringLiteral("The tag couldn't be created.")));
    EXPECT_TRUE(seven.texts.contains(
        QStringLiteral("The maximum number of 7 tag(s) have already been created in the tag set.")))
        << seven.texts.join('|').toStdString();
    EXPECT_EQ(seven.buttons, QStringList{QStringLiteral("Ok")});
    const OverlayAnswer twenty = refusal(custom);
    EXPECT_TRUE(twenty.texts.contains(QStringLiteral(
        "The maximum number of 20 tag(s) have already been created in the tag set.")));
    EXPECT_EQ(tagsOf(custom).size(), 20u);

    // The project's limit is told first, even where the set has room.
    const std::uint32_t roomy = createSet(TagSet::Type::Custom);
    commit([&] {
        for (int n = int(Archive::objectCount(tagArray)); n < 800; ++n)
            addTag(custom, QStringLiteral("T"), std::uint32_t(1000 + n));
    });
    const OverlayAnswer project = refusal(roomy);
    EXPECT_TRUE(project.texts.contains(
        QStringLiteral("The maximum number of 800 tag(s) have already been created.")))
        << project.texts.join('|').toStdString();
}
struct TabCase
{
    TagSet::Type kind;
    bool tags;
    bool properties;
    bool tabsShown;
    int segment;
    const char* title;
};

TEST_F(ConfigureTagsHelperTest, TheTagSetPageShowsTheTabsOfTheKind)
{
    const TabCase cases[] = {
        {TagSet::Type::Occupancy, false, true, false, 1, "Configure the occupancy tag set"},
        {TagSet::Type::Emergency, false, true, false, 1, "Configure the emergency tag set"},
        {TagSet::Type::Custom, true, true, true, 0, "Configure the custom tag set"},
        {TagSet::Type::DayNight, true, true, true, 0, "Configure the day or night tag set"},
        {TagSet::Type::HardwareInput, false, false, false, -1, nullptr},
    };
    openHelper();
    ConfigureTagSetPage* page = helper->tagSetPage();
    for (const TabCase& c : cases) {
        SCOPED_TRACE(int(c.kind));
        std::uint32_t id = Archive::INVALID_OBJECT;
        if (c.kind == TagSet::Type::HardwareInput)
            commit([&] { id = addSet<HardwareInputTagSet>(QString(), 30); });
        else
            id = createSet(c.kind);
        helper->onEditTagSet(id);
        ASSERT_EQ(helper->currentPageId(), 2);
        EXPECT_EQ(page->currentTagsWidget() != nullptr, c.tags);
        EXPECT_EQ(page->currentPropertiesWidget() != nullptr, c.properties);
        EXPECT_EQ(page->tabControl()->isVisibleTo(page), c.tabsShown);
        if (c.segment >= 0)
            EXPECT_EQ(page->tabControl()->currentIndex(), c.segment);
        if (c.title)
            EXPECT_EQ(page->title(), QString::fromUtf8(c.title));
        EXPECT_TRUE(page->isValid());
        // An unnamed set shows its default name as the placeholder of an empty name editor.
        auto* name = page->nameComponent()->lineEdit();
        EXPECT_TRUE(name->text().isEmpty());
        EXPECT_EQ(name->placeholderText(), tagSetDisplayName(id).text);
        clickFinish();
        ASSERT_EQ(helper->currentPageId(), 0);
    }
}

TEST_F(ConfigureTagsHelperTest, OnlyTheShownTagSetRefreshesThePage)
{
    const std::uint32_t shown = createSet(TagSet::Type::Custom, QStringLiteral("Lobby"));
    const std::uint32_t other = createSet(TagSet::Type::Custom, QStringLiteral("Stage"));
    openHelper();
    helper->onEditTagSet(shown);
    ConfigureTagSetPage* page = helper->tagSetPage();
    const QString undoText = page->undoManager()->text();
    EXPECT_EQ(undoText, QStringLiteral("Configure lobby"));
    commit([&] { Archive::editObject<TagSet>(other)->setUserName(QStringLiteral("Elsewhere")); });
    EXPECT_EQ(page->nameComponent()->lineEdit()->text(), QStringLiteral("Lobby"));
    EXPECT_EQ(page->undoManager()->text(), undoText);
    commit([&] { Archive::editObject<TagSet>(shown)->setUserName(QStringLiteral("Foyer")); });
    EXPECT_EQ(page->nameComponent()->lineEdit()->text(), QStringLiteral("Foyer"));
    EXPECT_EQ(page->undoManager()->text(), QStringLiteral("Configure foyer"));
}

TEST_F(ConfigureTagsHelperTest, ReplacingAWidgetDeletesTheOldOneLater)
{
    openHelper();
    ConfigureTagSetPage* page = helper->tagSetPage();
    QPointer<ConfigureTagSetWidget> old = page->tagsWidget(TagSet::Type::OpeningTimes);
    ASSERT_FALSE(old.isNull());
    auto* replacement = new OpeningTimesTagsWidget(*engine);
    page->addTagsWidget(replacement);
    EXPECT_FALSE(old.isNull()) << "not at once";
    EXPECT_EQ(page->tagsWidget(TagSet::Type::OpeningTimes), replacement);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
}

// A type-of-day set that leaves a weekday without a tag cannot be finished.
TEST_F(ConfigureTagsHelperTest, AnUnassignedWeekdayKeepsTheTypeOfDayPage)
{
    const std::uint32_t typeOfDay = createSet(TagSet::Type::TypeOfDay);
    const std::uint32_t nonWorking = tagsOf(typeOfDay).at(0);
    commit([&] { Archive::editObject<DaysOfWeekTag>(nonWorking)->setDay(6, false); });
    openHelper();
    helper->onEditTagSet(typeOfDay);
    const OverlayAnswer notice = noticeFrom([&] { clickFinish(); });
    ASSERT_TRUE(notice.shown);
    EXPECT_TRUE(notice.texts.contains(QStringLiteral("All days must have an assigned tag.")))
        << notice.texts.join('|').toStdString();
    EXPECT_TRUE(notice.texts.contains(
        QStringLiteral("The following day(s) are unassigned: %1.").arg(dayName(6))))
        << notice.texts.join('|').toStdString();
    EXPECT_EQ(notice.buttons, QStringList{QStringLiteral("Ok")});
    EXPECT_EQ(helper->currentPageId(), 2);
}

// A tag set deleted while its page shows: nothing breaks and Finish returns to the list.
TEST_F(ConfigureTagsHelperTest, ATagSetDeletedWhileShownLeavesThePageQuietly)
{
    const std::uint32_t custom = createSet(TagSet::Type::Custom, QStringLiteral("Gone"));
    openHelper();
    helper->onEditTagSet(custom);
    commit([&] {
        for (const std::uint32_t tag : tagsOf(custom))
            removeTag(custom, tag);
        const auto tagSet = Archive::ConstObjectPtr<TagSet>::findCurrent(custom);
        UsageTracker::removeTagSet(*tagSet);
        Archive::removeObject(tagSetArray, tagSet);
    });
    helper->onCreateNewTag();
    EXPECT_EQ(helper->currentPageId(), 2);
    clickFinish();
    EXPECT_EQ(helper->currentPageId(), 0);
}
// A name typed into the set's name field, then a click on a tool button of its tag list that
// opens a tag page: back on the set's page the name is kept, stored and shown, whichever way the
// tag page is left.
TEST_F(ConfigureTagsHelperTest, ANameTypedBeforeOpeningATagIsKept)
{
    enum Leave { Finish, Return, Cancel };
    struct Case
    {
        int action;
        Leave leave;
    };
    for (const Case c : {Case{ObjectViewWidget::Add, Finish}, Case{ObjectViewWidget::Add, Return},
                         Case{ObjectViewWidget::Add, Cancel}, Case{ObjectViewWidget::Edit, Finish},
                         Case{ObjectViewWidget::Edit, Return}}) {
        SCOPED_TRACE(c.action * 10 + int(c.leave));
        const std::uint32_t custom = createSet(TagSet::Type::Custom);
        openHelper();
        helper->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(helper.get()));
        helper->onEditTagSet(custom);
        deliver();
        ConfigureTagSetPage* page = helper->tagSetPage();
        auto* tags = dynamic_cast<TagListTagsWidget*>(page->currentTagsWidget());
        ASSERT_NE(tags, nullptr);
        QAbstractItemView* view = tags->list()->view();
        const QModelIndex first = view->model()->index(0, 0, view->rootIndex());
        view->setCurrentIndex(first);
        view->selectionModel()->select(first, QItemSelectionModel::ClearAndSelect);

        QLineEdit* name = page->nameComponent()->lineEdit();
        name->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(name->hasFocus());
        QTest::keyClicks(name, QStringLiteral("Mood"));
        QToolButton* button = nullptr;
        for (QToolButton* candidate : tags->list()->findChildren<QToolButton*>())
            if (candidate->defaultAction() == tags->list()->action(c.action))
                button = candidate;
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        deliver();
        ASSERT_EQ(helper->currentPageId(), 3);
        if (c.leave == Finish) {
            clickFinish();
        } else if (c.leave == Cancel) {
            clickCancel();
        } else {
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            deliver();
        }
        ASSERT_EQ(helper->currentPageId(), 2);
        EXPECT_EQ(Archive::ConstObjectPtr<TagSet>::find(custom)->getUserName(),
                  QStringLiteral("Mood"));
        EXPECT_EQ(name->text(), QStringLiteral("Mood"));
        clickFinish();
        ASSERT_EQ(helper->currentPageId(), 0);
        EXPECT_EQ(Archive::ConstObjectPtr<TagSet>::find(custom)->getUserName(),
                  QStringLiteral("Mood"));
        clickFinish();
        helper.reset();
    }
}

// The name typed before a tag page opened is one step of the set's page: undone and redone there
// as one, and gone with the rest when the whole helper is cancelled.
TEST_F(ConfigureTagsHelperTest, ANameTypedBeforeOpeningATagIsOneStepOfTheSetsPage)
{
    const std::uint32_t custom = createSet(TagSet::Type::Custom, QStringLiteral("Lobby"));
    const int projectSteps = engineUndoManager(*engine)->activeStack()->count();
    openHelper();
    helper->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(helper.get()));
    helper->onEditTagSet(custom);
    deliver();
    ConfigureTagSetPage* page = helper->tagSetPage();
    QUndoStack* pageSteps = engineUndoManager(*engine)->activeStack();
    const int before = pageSteps->count();
    QLineEdit* name = page->nameComponent()->lineEdit();
    name->setFocus();
    QApplication::processEvents();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Mood"));
    auto* tags = dynamic_cast<TagListTagsWidget*>(page->currentTagsWidget());
    ASSERT_NE(tags, nullptr);
    tags->list()->action(ObjectViewWidget::Add)->trigger();
    deliver();
    ASSERT_EQ(helper->currentPageId(), 3);
    clickCancel();
    ASSERT_EQ(helper->currentPageId(), 2);
    const auto shownName = [&] {
        return Archive::ConstObjectPtr<TagSet>::find(custom)->getUserName();
    };
    ASSERT_EQ(shownName(), QStringLiteral("Mood"));

    // Back on the set's page: its own steps, the rename one of them.
    // The field entered and left again without typing adds no step.
    name->setFocus();
    QApplication::processEvents();
    name->clearFocus();
    QApplication::processEvents();
    ASSERT_EQ(engineUndoManager(*engine)->activeStack(), pageSteps);
    EXPECT_EQ(pageSteps->count(), before + 1);
    pageSteps->undo();
    deliver();
    EXPECT_EQ(shownName(), QStringLiteral("Lobby"));
    EXPECT_EQ(name->text(), QStringLiteral("Lobby"));
    pageSteps->redo();
    deliver();
    EXPECT_EQ(shownName(), QStringLiteral("Mood"));

    clickFinish();
    ASSERT_EQ(helper->currentPageId(), 0);
    const OverlayAnswer agreed = noticeFrom([&] { clickCancel(); }, QStringLiteral("Discard"));
    EXPECT_TRUE(agreed.shown);
    EXPECT_FALSE(helper->isVisible());
    deliver();
    EXPECT_EQ(shownName(), QStringLiteral("Lobby"));
    EXPECT_EQ(engineUndoManager(*engine)->activeStack()->count(), projectSteps);
}

class OpeningTimesWidgetTest : public ConfigureTagsHelperTest
{
protected:
    void SetUp() override
    {
        ConfigureTagsHelperTest::SetUp();
        openingTimes = createSet(TagSet::Type::OpeningTimes);
        openHelper();
        helper->onEditTagSet(openingTimes);
        widget = dynamic_cast<OpeningTimesTagsWidget*>(helper->tagSetPage()->currentTagsWidget());
        ASSERT_NE(widget, nullptr);
        QApplication::processEvents();
    }

    std::size_t periodCount() const
    {
        const auto tagSet = Archive::ConstObjectPtr<OpeningTimesTagSet>::find(openingTimes);
        return tagSet ? tagSet->openPeriods().size() : 0;
    }

    // Selects the first `count` periods shown in the view.
    void selectPeriods(std::size_t count)
    {
        Scheduling::AbstractView::OccurrenceSet chosen;
        std::set<std::int32_t> events;
        for (const auto& item : widget->view()->itemCache().allItems()) {
            if (events.size() == count)
                break;
            if (events.insert(item->occurrence->eventId).second)
                chosen.insert(item->occurrence);
        }
        widget->view()->selectOccurrences(chosen);
    }

    QUndoStack* activeStack() const { return engineUndoManager(*engine)->activeStack(); }

    std::uint32_t openingTimes = Archive::INVALID_OBJECT;
    OpeningTimesTagsWidget* widget = nullptr;
};

TEST_F(OpeningTimesWidgetTest, TheWeekShowsThePeriodsUnderItsHeader)
{
    EXPECT_EQ(widget->header()->text(),
              QStringLiteral("Configure your default opening times here:"));
    ASSERT_GT(periodCount(), 1u);
    std::set<std::int32_t> shown;
    for (const auto& item : widget->view()->itemCache().allItems())
        shown.insert(item->occurrence->eventId);
    EXPECT_EQ(shown.size(), periodCount());
    EXPECT_FALSE(widget->editPeriodAction()->isEnabled());
    EXPECT_FALSE(widget->deletePeriodAction()->isEnabled());
    EXPECT_TRUE(widget->addPeriodAction()->isEnabled());
}

TEST_F(OpeningTimesWidgetTest, AddAlwaysProposesMondayNineToFive)
{
    selectPeriods(1);
    QSignalSpy proposed(widget, &OpeningTimesTagsWidget::addPeriod);
    const std::size_t before = periodCount();
    widget->addPeriodAction()->trigger();
    ASSERT_EQ(proposed.count(), 1);
    EXPECT_EQ(proposed.at(0).at(0).value<TimeRangeInWeek>(),
              TimeRangeInWeek(1, QTime(9, 0), 1, QTime(17, 0)));
    deliver();
    // The helper made the period and shows it; Cancel takes it away again.
    EXPECT_EQ(helper->currentPageId(), 4);
    EXPECT_EQ(periodCount(), before + 1);
    EXPECT_TRUE(helper->openPeriodPage()->creating());
    clickCancel();
    EXPECT_EQ(helper->currentPageId(), 2);
    EXPECT_EQ(periodCount(), before);
}

TEST_F(OpeningTimesWidgetTest, TwoSelectedPeriodsAreDeletedAsOneStepAndComeBackAsOne)
{
    const std::size_t before = periodCount();
    selectPeriods(2);
    EXPECT_EQ(widget->selection().count(), 2u);
    EXPECT_TRUE(widget->deletePeriodAction()->isEnabled());
    EXPECT_FALSE(widget->editPeriodAction()->isEnabled());
    const int steps = activeStack()->count();
    widget->deletePeriodAction()->trigger();
    deliver();
    EXPECT_EQ(periodCount(), before - 2);
    ASSERT_EQ(activeStack()->count(), steps + 1);
    EXPECT_EQ(activeStack()->text(steps), QStringLiteral("Delete open period"));
    activeStack()->undo();
    deliver();
    EXPECT_EQ(periodCount(), before);
}

TEST_F(OpeningTimesWidgetTest, DeleteAndBackspaceDeleteTheSelection)
{
    for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace}) {
        const std::size_t before = periodCount();
        selectPeriods(1);
        widget->view()->setFocus();
        QTest::keyClick(widget->view(), key);
        deliver();
        EXPECT_EQ(periodCount(), before - 1) << key;
    }
}

TEST_F(OpeningTimesWidgetTest, EditOpensTheSelectedPeriodAndNothingWithoutOne)
{
    // A direct request without a period opens nothing.
    emit widget->editPeriod(-1);
    EXPECT_EQ(helper->currentPageId(), 2);

    selectPeriods(1);
    ASSERT_TRUE(widget->editPeriodAction()->isEnabled());
    const auto first = std::int32_t(widget->selection().find_first());
    widget->editPeriodAction()->trigger();
    EXPECT_EQ(helper->currentPageId(), 4);
    EXPECT_FALSE(helper->openPeriodPage()->creating());
    EXPECT_EQ(helper->openPeriodPage()->tagSetId(), std::int32_t(openingTimes));
    EXPECT_GE(first, 0);
    clickFinish();
    EXPECT_EQ(helper->currentPageId(), 2);
}

TEST_F(OpeningTimesWidgetTest, AtTheEventLimitNoPeriodIsAdded)
{
    const std::uint32_t events = Archive::objectCount(getArrayIdForType<Tovik::SchedulingEvent>());
    Archive::getArray(getArrayIdForType<Tovik::SchedulingEvent>(), 0)
        ->allocator.setCapacity(events);
    const std::size_t before = periodCount();
    const OverlayAnswer notice = noticeFrom([&] { widget->addPeriodAction()->trigger(); });
    ASSERT_TRUE(notice.shown);
    EXPECT_TRUE(
        notice.texts.contains(QStringLiteral("Not enough capacity to add new open period")));
    EXPECT_TRUE(notice.texts.contains(
        QStringLiteral("The maximum number of %1 scheduled event(s) have already been created.")
            .arg(Archive::arrayIdLimit(getArrayIdForType<Tovik::SchedulingEvent>()))))
        << notice.texts.join('|').toStdString();
    EXPECT_EQ(notice.buttons, QStringList{QStringLiteral("Ok")});
    EXPECT_EQ(helper->currentPageId(), 2);
    EXPECT_EQ(periodCount(), before);
}

TEST_F(OpeningTimesWidgetTest, ZoomKeysWinOverAWindowShortcut)
{
    auto* windowZoom = new QAction(helper.get());
    windowZoom->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence::ZoomIn, QKeySequence::ZoomOut});
    helper->addAction(windowZoom);
    QSignalSpy stolen(windowZoom, &QAction::triggered);
    widget->view()->setFocus();
    PlanTransformController* zoom = widget->zoomController();
    double level = zoom->zoomLevel();
    QTest::keyClick(widget->view(), Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_GT(zoom->zoomLevel(), level);
    level = zoom->zoomLevel();
    for (const QKeySequence::StandardKey key : {QKeySequence::ZoomIn, QKeySequence::ZoomOut}) {
        const QKeySequence sequence(key);
        ASSERT_FALSE(sequence.isEmpty());
        QTest::keySequence(widget->view(), sequence);
        if (key == QKeySequence::ZoomIn)
            EXPECT_GT(zoom->zoomLevel(), level);
        else
            EXPECT_LT(zoom->zoomLevel(), level);
        level = zoom->zoomLevel();
    }
    EXPECT_EQ(stolen.count(), 0);
}

TEST_F(OpeningTimesWidgetTest, AStyleChangeReplacesAllFiveIcons)
{
    const std::vector<QAction*> actions = {
        widget->addPeriodAction(), widget->editPeriodAction(), widget->deletePeriodAction(),
        widget->zoomController()->zoomInAction(), widget->zoomController()->zoomOutAction()};
    // The icons come from the theme's files, as in the running program.
    registerThemeResources();
    const QStringList savedPaths = QDir::searchPaths(QStringLiteral("vlrn"));
    QDir::setSearchPaths(QStringLiteral("vlrn"), {QStringLiteral(":/light"), QStringLiteral(":/")});
    const auto restorePaths =
        qScopeGuard([&savedPaths] { QDir::setSearchPaths(QStringLiteral("vlrn"), savedPaths); });
    QEvent first(QEvent::StyleChange);
    QApplication::sendEvent(widget, &first);
    std::vector<qint64> keys;
    for (QAction* action : actions) {
        EXPECT_FALSE(action->icon().isNull());
        keys.push_back(action->icon().cacheKey());
    }
    QDir::setSearchPaths(QStringLiteral("vlrn"), {QStringLiteral(":/dark"), QStringLiteral(":/")});
    QEvent change(QEvent::StyleChange);
    QApplication::sendEvent(widget, &change);
    for (std::size_t i = 0; i < actions.size(); ++i)
        EXPECT_NE(actions[i]->icon().cacheKey(), keys[i]) << i;
}
} // namespace

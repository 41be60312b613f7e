// The schedule helper on an activated project: opened from the Control tab's "Configure
// Schedule..." card, its page masks and finish texts, adding an event with and without a dragged
// range, Cancel while adding, the select-object page's single-row choices, the time page's
// validation, the delete question with its options (an unconvertible value deletes nothing), the
// event summary's wording and enabled rows, the calendar's view state and the one undo step that
// everything kept becomes.
#include "schedule_views_project.h"

#include "helpers/calendar_page.h"
#include "helpers/date_move_actions.h"
#include "helpers/delete_recurring_event_page.h"
#include "helpers/duration_edit.h"
#include "helpers/edit_end_time_widget.h"
#include "helpers/edit_event_time_page.h"
#include "helpers/edit_start_time_widget.h"
#include "helpers/event_summary_model.h"
#include "helpers/event_summary_page.h"
#include "helpers/helper_launch_actions_service.h"
#include "helpers/schedule_helper.h"
#include "helpers/select_event_object_page.h"
#include "helpers/tovik_schedule_column_view.h"
#include "helpers/tovik_schedule_mouse_handling.h"

#include "support/helper_overlays.h"
#include "support/modal_helper_watch.h"

#include "widgets/card_button.h"
#include "widgets/control_context_widget.h"
#include "widgets/tovik_segmented_control.h"
#include "widgets/util/helper/helper_undo_manager.h"

#include "models/item_model_engine_services.h"
#include "models/tags/engine_tag_model.h"

#include "commands/schedule_commands.h"
#include "commands/tovik_undo_manager.h"

#include "appengine/gui_features_manager.h"
#include "appengine/selection_engine_services.h"

#include "model/gui_feature.h"
#include "model/gui_features.h"
#include "model/programming/schedule_view_state.h"
#include "model/space.h"

#include "scheduling/event/recurrence_end.h"
#include "scheduling/event/recurrence_pattern.h"

#include "zelkor_widgets/archive_command.h"
#include "zelkor_widgets/plan_transform_controller.h"
#include "zelkor_widgets/popover_widget_action.h"

#include "archive/array_transponder.h"
#include "archive/object_access.h"
#include "archive/object_array.h"
#include "archive/object_transponder.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QListView>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItem>
#include <QTest>
#include <QTimeEdit>
#include <QToolBar>
#include <QUndoStack>

namespace {

using ScheduleViewsTest::at;
using ScheduleViewsTest::monday;

class ScheduleHelperTest : public ScheduleViewsTest::ScheduleViewsProject
{
protected:
    void registerServices() override
    {
        ScheduleViewsProject::registerServices();
        registerSelectionEngineServices();
        registerItemModelEngineServices();
        registerTagEngineServices();
        registerHelperLaunchActionsService();
    }

    void SetUp() override
    {
        ScheduleViewsProject::SetUp();
        using Handler = void (TovikAppEngine::*)(const Archive::ArrayChangeSignal&);
        // Changes reach the engine as each edit commits, as in the program.
        const std::pair<Archive::ArrayId, Handler> watches[] = {
            {45, &TovikAppEngine::onSpacesChanged},
            {46, &TovikAppEngine::onTagSetsChanged},
            {47, &TovikAppEngine::onTagsChanged},
            {48, &TovikAppEngine::onScenesChanged},
            {52, &TovikAppEngine::onSchedulesChanged}};
        for (const auto& [arrayId, handler] : watches) {
            auto transponder = std::make_unique<Archive::ArrayTransponder>(arrayId, 0);
            transponder->callback = [this,
                                     handler = handler](const Archive::ArrayChangeSignal& signal) {
                ((*engine).*handler)(signal);
            };
            transponders.push_back(std::move(transponder));
        }
        // The calendar's model follows the view state as in the program.
        viewStateWatch = std::make_unique<Archive::ObjectTransponder>(
            getArrayIdForType<ScheduleViewState>(), ScheduleViewState::singletonId, 0);
        viewStateWatch->callback = [this](const Archive::ObjectChangeSignal& signal) {
            engine->onScheduleViewStateChanged(signal);
        };
        ArchiveCommand::errorHandler = [this](const QString& what) { errors << what; };
    }

    void TearDown() override
    {
        if (helper && helper->isVisible()) {
            helper_overlays::OverlayAnswer discard;
            discard.click = QStringLiteral("Discard");
            helper_overlays::answerOverlay(discard);
            while (helper->isVisible() && helper->currentPageId() != 0)
                helper->reject();
            helper->reject();
        }
        helper.reset();
        transponders.clear();
        viewStateWatch.reset();
        ArchiveCommand::errorHandler = {};
        ScheduleViewsProject::TearDown();
    }

    void openHelper()
    {
        helper = std::make_unique<ScheduleHelper>(*engine, nullptr);
        helper->resize(1200, 800);
        helper->open();
        QApplication::processEvents();
    }

    Archive::ObjectId addSpaceWithScene(Archive::ObjectId* sceneId)
    {
        const Archive::ObjectId space = addSpace(Archive::INVALID_OBJECT, QPointF(), QPolygonF());
        edit([&] {
            auto scene = Archive::ObjectPtr<Scene>::create();
            scene->setType(Scene::Static);
            scene->setLocation(SpaceLocation(space, QPointF()));
            Archive::addObject(getArrayIdForType<Scene>(), *sceneId, scene);
            UsageTracker::addScene(*Archive::ConstObjectPtr<Scene>::findCurrent(*sceneId));
        });
        return space;
    }

    static Archive::ConstObjectPtr<ScheduleViewState> viewState()
    {
        return Archive::ConstObjectPtr<ScheduleViewState>::find(ScheduleViewState::singletonId);
    }

    // A weekly series of the tag, every Monday from the tests' Monday.
    Archive::ObjectId addWeeklySeries(std::uint32_t tagId)
    {
        const Archive::ObjectId id =
            addEvent(Tovik::SchedulingEvent::tagTarget, tagId, at(monday, 9), 60, 7 * 4);
        return id;
    }

    void clickFinish() { QTest::mouseClick(helper->finishButton(), Qt::LeftButton); }
    void clickCancel() { QTest::mouseClick(helper->cancelButton(), Qt::LeftButton); }
    static int mask(HelperPage* page) { return int(page->buttonMask()); }
    int projectSteps() { return undoManager().projectStack().count(); }

    std::vector<std::unique_ptr<Archive::ArrayTransponder>> transponders;
    std::unique_ptr<Archive::ObjectTransponder> viewStateWatch;
    std::unique_ptr<ScheduleHelper> helper;
    QStringList errors;
};

TEST_F(ScheduleHelperTest, ControlTabCardOpensTheCalendarModally)
{
    GuiFeatures features;
    for (int i = 0; i < GuiFeatureCount; ++i)
        features.setState(i, GuiFeatures::Auto);
    features.setState(FeatureScheduling, GuiFeatures::Enabled);
    engine->guiFeaturesManager().update(features);
    ControlContextWidget control(*engine);
    control.resize(600, 400);
    control.show();
    ASSERT_TRUE(control.scheduleButton()->isEnabled());

    QString title;
    HelperPageId page = -1;
    std::vector<int> masks;
    ModalHelperWatch<ScheduleHelper> watch([&](ScheduleHelper& shown) {
        title = shown.title();
        page = shown.currentPageId();
        for (HelperPageId id = 0; id <= 4; ++id)
            masks.push_back(mask(shown.page(id)));
    });
    QTest::mouseClick(control.scheduleButton(), Qt::LeftButton);
    for (int wait = 0; wait < 300 && watch.shown == 0; ++wait)
        QTest::qWait(10);
    EXPECT_EQ(watch.shown, 1);
    EXPECT_EQ(title, QStringLiteral("Configure Schedule"));
    EXPECT_EQ(page, 0);
    EXPECT_EQ(masks, (std::vector<int>{12, 12, 12, 12, 8}));
    EXPECT_TRUE(watch.opened.isNull()) << "destroyed when exec returned";
}

// The main road: "Add..." without a time, the one space and its one scene chosen by one click,
// Next, "Add Event", then Finish on the calendar: one "Configure schedule" step holds the event.
TEST_F(ScheduleHelperTest, AddingASceneEventEndsAsOneUndoStep)
{
    Archive::ObjectId scene = Archive::INVALID_OBJECT;
    addSpaceWithScene(&scene);
    const int steps = projectSteps();
    openHelper();
    CalendarPage* calendar = helper->calendarPage();
    const QDate today = calendar->currentDate();
    calendar->newEventAction()->trigger();
    ASSERT_EQ(helper->currentPageId(), 2);
    EXPECT_EQ(helper->mode(), ScheduleHelper::Mode::Adding);
    EXPECT_EQ(mask(helper->selectObjectPage()), 10);
    EXPECT_EQ(mask(helper->timePage()), 13);
    EXPECT_EQ(helper->timePage()->finishButtonText(), QStringLiteral("Add Event"));
    const Archive::ObjectId id = helper->eventId();
    ASSERT_TRUE(event(id));
    EXPECT_EQ(event(id)->extent().getStartDate(), today);
    EXPECT_EQ(event(id)->extent().getStartTime(), QTime(12, 0));
    EXPECT_EQ(event(id)->extent().getDuration(), 3600);

    SelectEventObjectPage* select = helper->selectObjectPage();
    // Without schedulable tag sets the page chose "Scene" by itself.
    EXPECT_FALSE(select->tagItem()->isEnabled());
    EXPECT_EQ(select->kind, 48);
    EXPECT_EQ(select->objectId, std::int32_t(scene)) << "one space, one scene";
    ASSERT_TRUE(helper->nextButton()->isEnabled());
    QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
    ASSERT_EQ(helper->currentPageId(), 3);
    EXPECT_EQ(event(id)->targetType(), Tovik::SchedulingEvent::sceneTarget);
    EXPECT_EQ(event(id)->targetId(), scene);

    clickFinish();
    ASSERT_EQ(helper->currentPageId(), 0);
    EXPECT_EQ(helper->mode(), ScheduleHelper::Mode::None);
    EXPECT_TRUE(Zelkor::testBit(viewState()->visibleSpaces(),
                                Archive::ConstObjectPtr<Scene>::find(scene)->location().spaceId))
        << "the revealed event's space is shown";
    clickFinish();
    EXPECT_FALSE(helper->isVisible());
    ASSERT_TRUE(event(id));
    ASSERT_EQ(projectSteps(), steps + 1);
    EXPECT_EQ(undoManager().projectStack().text(steps), QStringLiteral("Configure schedule"));
    undoManager().projectStack().undo();
    EXPECT_FALSE(event(id));
}

TEST_F(ScheduleHelperTest, TabReachesTheNewEventButtonAndSpaceStartsAnEvent)
{
    openHelper();
    QApplication::setActiveWindow(helper.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(helper.get()));
    CalendarPage* calendar = helper->calendarPage();
    QWidget* add = nullptr;
    for (auto* bar : calendar->findChildren<QToolBar*>())
        if (QWidget* button = bar->widgetForAction(calendar->newEventAction()))
            add = button;
    ASSERT_NE(add, nullptr);
    helper->finishButton()->setFocus(Qt::TabFocusReason);
    for (int tab = 0; tab < 30 && QApplication::focusWidget() != add; ++tab)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), add);
    QTest::keyClick(add, Qt::Key_Space);
    EXPECT_EQ(helper->currentPageId(), 2);
    EXPECT_EQ(helper->mode(), ScheduleHelper::Mode::Adding);
}

TEST_F(ScheduleHelperTest, TheSelectPageTakesTheFocusAndTabGoesThroughItsColumnsFirst)
{
    Archive::ObjectId scene = Archive::INVALID_OBJECT;
    addSpaceWithScene(&scene);
    openHelper();
    QApplication::setActiveWindow(helper.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(helper.get()));
    helper->calendarPage()->newEventAction()->trigger();
    ASSERT_EQ(helper->currentPageId(), 2);
    QApplication::processEvents();
    SelectEventObjectPage* page = helper->selectObjectPage();

    // The focus starts on the kind column, on the row chosen by itself, and Tab reads the
    // columns left to right before the buttons.
    ASSERT_EQ(QApplication::focusWidget(), page->kindList());
    EXPECT_EQ(page->kindList()->currentIndex(), page->sceneItem()->index());
    const std::vector<QWidget*> order = {page->spaceList(), page->sceneList(), helper->nextButton(),
                                         helper->cancelButton(), page->kindList()};
    for (QWidget* expected : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected)
            << (QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName() +
                                                         QLatin1Char(' ') +
                                                         QApplication::focusWidget()->metaObject()->className())
                                            : "no focus");
    }

    // Space on the focused scene, already chosen by itself, keeps it chosen and shown as such.
    page->sceneList()->setFocus(Qt::TabFocusReason);
    const QModelIndex current = page->sceneList()->currentIndex();
    ASSERT_TRUE(current.isValid());
    QTest::keyClick(page->sceneList(), Qt::Key_Space);
    EXPECT_TRUE(page->sceneList()->selectionModel()->isSelected(current));
    EXPECT_EQ(page->objectId, std::int32_t(scene));
    EXPECT_TRUE(helper->nextButton()->isEnabled());
}

TEST_F(ScheduleHelperTest, TabIntoAColumnLandsOnItsChosenRow)
{
    // Two spaces with a scene each; the event plays the scene of the space on the second row.
    Archive::ObjectId firstScene = Archive::INVALID_OBJECT;
    Archive::ObjectId secondScene = Archive::INVALID_OBJECT;
    addSpaceWithScene(&firstScene);
    addSpaceWithScene(&secondScene);
    openHelper();
    QApplication::setActiveWindow(helper.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(helper.get()));
    SelectEventObjectPage* page = helper->selectObjectPage();
    const auto spaceOf = [](Archive::ObjectId scene) {
        return Archive::ConstObjectPtr<Scene>::find(scene)->location().spaceId;
    };
    const QModelIndex firstRow = page->spaceList()->model()->index(0, 0);
    const bool firstOnTop = firstRow.data(Qt::UserRole + 1).toUInt() == spaceOf(firstScene);
    const Archive::ObjectId chosenScene = firstOnTop ? secondScene : firstScene;
    const Archive::ObjectId eventId =
        addEvent(Tovik::SchedulingEvent::sceneTarget, chosenScene, at(monday, 10), 60);
    emit helper->calendarPage()->editEventProperty(eventId, Scheduling::EventSummaryProperty::Task);
    ASSERT_EQ(helper->currentPageId(), 2);
    QApplication::processEvents();
    ASSERT_EQ(page->objectId, std::int32_t(chosenScene));
    const QModelIndex chosenSpace = page->spaceList()->selectionModel()->selectedRows().value(0);
    ASSERT_EQ(chosenSpace.row(), 1);

    // Tab into each column puts its current row on the chosen one, so the arrows move from there
    // and Space keeps the choice.
    page->kindList()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), page->spaceList());
    EXPECT_EQ(page->spaceList()->currentIndex(), chosenSpace);
    QTest::keyClick(page->spaceList(), Qt::Key_Space);
    EXPECT_EQ(page->objectId, std::int32_t(chosenScene));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), page->sceneList());
    EXPECT_EQ(page->sceneList()->currentIndex(),
              page->sceneList()->selectionModel()->selectedRows().value(0));
    QTest::keyClick(page->sceneList(), Qt::Key_Space);
    EXPECT_EQ(page->objectId, std::int32_t(chosenScene));
    EXPECT_TRUE(helper->nextButton()->isEnabled());
}

TEST_F(ScheduleHelperTest, AfterAnotherTagSetTheKeysChooseOnlyAmongItsTags)
{
    // Two tag sets of several schedulable tags each: a custom set with a third tag added.
    for (int set = 0; set < 2; ++set) {
        const Archive::ObjectId tagSet = addTagSet(TagSet::Type::Custom);
        edit([&] {
            Archive::ObjectId tag = Archive::INVALID_OBJECT;
            Archive::addObject(getArrayIdForType<Tag>(), tag, Archive::ObjectPtr<Tag>::create());
            Archive::ObjectPtr<TagSet>::edit(tagSet)->insertTag(tag, -1);
            UsageTracker::addTag(*Archive::ConstObjectPtr<Tag>::findCurrent(tag), tagSet);
        });
    }
    openHelper();
    QApplication::setActiveWindow(helper.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(helper.get()));
    SelectEventObjectPage* page = helper->selectObjectPage();
    QAbstractItemModel* tagSets = page->tagSetList()->model();
    ASSERT_EQ(tagSets->rowCount(), 2);
    const QModelIndex first = tagSets->index(0, 0);
    const QModelIndex second = tagSets->index(1, 0);
    ASSERT_GE(tagSets->rowCount(second), 2);
    const auto tagsOf = [&](const QModelIndex& set) {
        std::vector<std::int32_t> tags;
        for (int row = 0; row < tagSets->rowCount(set); ++row)
            tags.push_back(std::int32_t(tagSets->index(row, 0, set).data(Qt::UserRole).toUInt()));
        return tags;
    };
    const std::vector<std::int32_t> secondTags = tagsOf(second);
    const Archive::ObjectId eventId = addEvent(
        Tovik::SchedulingEvent::tagTarget, std::uint32_t(tagsOf(first).back()), at(monday, 10), 60);
    emit helper->calendarPage()->editEventProperty(eventId, Scheduling::EventSummaryProperty::Task);
    ASSERT_EQ(helper->currentPageId(), 2);
    QApplication::processEvents();
    ASSERT_EQ(page->objectId, tagsOf(first).back());

    // The other tag set clicked, then Tab into its tags: Space and the arrows choose among them.
    QListView* sets = page->tagSetList();
    QTest::mouseClick(sets->viewport(), Qt::LeftButton, {}, sets->visualRect(second).center());
    ASSERT_EQ(page->objectId, -1);
    QTest::keyClick(sets, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), page->tagList());
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Down}) {
        QTest::keyClick(page->tagList(), key);
        EXPECT_NE(std::find(secondTags.begin(), secondTags.end(), page->objectId),
                  secondTags.end())
            << "after key " << key << " the tag " << page->objectId;
    }
}

TEST_F(ScheduleHelperTest, DraggedRangesKeepTheirTimesAndCancelRemovesTheEvent)
{
    openHelper();
    struct Case
    {
        int seconds;
        std::int64_t expected;
    };
    for (const Case c : {Case{5400, 5400}, Case{0, 3600}}) {
        SCOPED_TRACE(c.seconds);
        const std::uint32_t before =
            Archive::objectCount(getArrayIdForType<Tovik::SchedulingEvent>());
        emit helper->calendarPage()->addNewEvent(at(monday, 8, 30),
                                                 std::chrono::seconds(c.seconds));
        ASSERT_EQ(helper->currentPageId(), 2);
        const Archive::ObjectId id = helper->eventId();
        ASSERT_TRUE(event(id));
        EXPECT_EQ(event(id)->extent().getStartDate(), monday);
        EXPECT_EQ(event(id)->extent().getStartTime(), QTime(8, 30));
        EXPECT_EQ(event(id)->extent().getDuration(), c.expected);
        clickCancel();
        EXPECT_EQ(helper->currentPageId(), 0);
        EXPECT_FALSE(event(id)) << "cancelling while adding removes the new event";
        EXPECT_EQ(Archive::objectCount(getArrayIdForType<Tovik::SchedulingEvent>()), before);
    }
    // Nothing changed: Cancel closes without asking.
    clickCancel();
    EXPECT_FALSE(helper->isVisible());
}

TEST_F(ScheduleHelperTest, EditingTheTimePageReturnsToTheSummaryThenTheCalendar)
{
    const Archive::ObjectId tagSet = addTagSet(TagSet::Type::Custom);
    const Archive::ObjectId id =
        addEvent(Tovik::SchedulingEvent::tagTarget, firstTag(tagSet), at(monday, 10), 60);
    openHelper();
    emit helper->calendarPage()->editEvent(Archive::INVALID_OBJECT);
    EXPECT_EQ(helper->currentPageId(), 0) << "no event, nothing opened";

    emit helper->calendarPage()->editEventProperty(id, Scheduling::EventSummaryProperty::End);
    ASSERT_EQ(helper->currentPageId(), 3);
    EXPECT_EQ(helper->mode(), ScheduleHelper::Mode::Editing);
    EXPECT_EQ(mask(helper->timePage()), 12);
    EXPECT_EQ(helper->timePage()->finishButtonText(), QStringLiteral("Commit"));
    {
        auto command = SetEventPropertyCommand::duration(id, 7200);
        ASSERT_TRUE(undoManager().push(command));
    }
    EXPECT_EQ(event(id)->extent().getDuration(), 7200);
    clickFinish();
    ASSERT_EQ(helper->currentPageId(), 1);
    EXPECT_EQ(helper->summaryPage()
                  ->model()
                  ->data(helper->summaryPage()->model()->index(2),
                         Scheduling::EventSummaryModel::ValueRole)
                  .toString(),
              Scheduling::EventSummaryModel::durationText(7200));
    clickFinish();
    EXPECT_EQ(helper->currentPageId(), 0);
    clickFinish();
    EXPECT_FALSE(helper->isVisible());
    EXPECT_EQ(event(id)->extent().getDuration(), 7200);
    EXPECT_EQ(undoManager().projectStack().text(undoManager().projectStack().count() - 1),
              QStringLiteral("Configure schedule"));
}

TEST_F(ScheduleHelperTest, TheTimePageRefusesOnlyAnArmedInvalidFinish)
{
    const Archive::ObjectId tagSet = addTagSet(TagSet::Type::Custom);
    const Archive::ObjectId id =
        addEvent(Tovik::SchedulingEvent::tagTarget, firstTag(tagSet), at(monday, 10), 60);
    edit([&] {
        Archive::ObjectPtr<Tovik::SchedulingEvent>::edit(id)->extent().setEndDateTime(
            at(monday, 9));
    });
    openHelper();
    emit helper->calendarPage()->editEventProperty(id, Scheduling::EventSummaryProperty::Start);
    ASSERT_EQ(helper->currentPageId(), 3);
    EditEventTimePage* page = helper->timePage();
    EXPECT_TRUE(page->isValid()) << "valid before the first Finish";
    page->focusEditor(3);
    clickFinish();
    EXPECT_EQ(helper->currentPageId(), 3) << "the end before the start is refused";
    EXPECT_FALSE(page->isValid());
    EXPECT_TRUE(page->endEditor()->endError()->isVisibleTo(page));
    EXPECT_EQ(page->endEditor()->endError()->text(),
              QStringLiteral("The event's end must be later than its start"));
    clickCancel();
    EXPECT_EQ(helper->currentPageId(), 1) << "Cancel never refuses";
    EXPECT_FALSE(page->endEditor()->endError()->isVisibleTo(page));
    helper->showPage(3);
    EXPECT_TRUE(page->isValid()) << "entering disarms";

    const double zoom = page->zoomController()->zoomLevel();
    QTest::keyClick(page, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_GT(page->zoomController()->zoomLevel(), zoom);
}

TEST_F(ScheduleHelperTest, DeleteOptionsOfASeries)
{
    const Archive::ObjectId tagSet = addTagSet(TagSet::Type::Custom);
    const std::uint32_t tag = firstTag(tagSet);
    openHelper();
    struct Case
    {
        const char* name;
        QVariant choice;
        QDate date;
        bool eventRemains;
        QDate startAfter;
        int exceptions;
    };
    const Case cases[] = {
        {"all", QVariant::fromValue(DeleteRecurringEventPage::AllEvents), monday.addDays(1), false,
         QDate(), 0},
        {"first only", QVariant::fromValue(DeleteRecurringEventPage::ThisEventOnly), monday, true,
         monday.addDays(1), 0},
        {"later only", QVariant::fromValue(DeleteRecurringEventPage::ThisEventOnly),
         monday.addDays(2), true, monday, 1},
        {"future from the first",
         QVariant::fromValue(DeleteRecurringEventPage::ThisAndFutureEvents), monday, false, QDate(),
         0},
        {"no option", QVariant(QStringLiteral("none")), monday, true, monday, 0},
        {"invalid", QVariant(), monday, true, monday, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Archive::ObjectId id =
            addEvent(Tovik::SchedulingEvent::tagTarget, tag, at(monday, 9), 60, 5);
        emit helper->calendarPage()->deleteRecurringEventShortcutActivated(id, c.date);
        ASSERT_EQ(helper->currentPageId(), 4);
        EXPECT_EQ(helper->deletePage()->eventId, id);
        emit helper->deletePage()->activated(c.choice);
        EXPECT_EQ(helper->currentPageId(), 0);
        EXPECT_EQ(helper->deletePage()->eventId, Archive::INVALID_OBJECT) << "cleared on leaving";
        ASSERT_EQ(bool(event(id)), c.eventRemains);
        if (!c.eventRemains)
            continue;
        EXPECT_EQ(event(id)->extent().getStartDate(), c.startAfter);
        EXPECT_EQ(int(event(id)->exceptions().size()), c.exceptions);
    }
}

TEST_F(ScheduleHelperTest, TheSelectPageFollowsKindsGroupsAndEvents)
{
    const Archive::ObjectId tagSetA = addTagSet(TagSet::Type::Custom);
    const Archive::ObjectId tagSetB = addTagSet(TagSet::Type::Custom);
    Archive::ObjectId scene = Archive::INVALID_OBJECT;
    const Archive::ObjectId space = addSpaceWithScene(&scene);
    const Archive::ObjectId sceneEvent =
        addEvent(Tovik::SchedulingEvent::sceneTarget, scene, at(monday, 10), 60);
    openHelper();
    SelectEventObjectPage* page = helper->selectObjectPage();
    emit helper->calendarPage()->editEventProperty(sceneEvent,
                                                   Scheduling::EventSummaryProperty::Task);
    ASSERT_EQ(helper->currentPageId(), 2);
    EXPECT_EQ(page->kind, 48);
    EXPECT_EQ(page->objectId, std::int32_t(scene));
    EXPECT_EQ(page->spaceList()->selectionModel()->selectedRows().value(0).data(Qt::UserRole + 1),
              QVariant(space));

    // Tag: two tag sets, so none is chosen and the right column asks for one.
    page->kindList()->selectionModel()->select(page->tagItem()->index(),
                                               QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(page->kind, 47);
    EXPECT_EQ(page->objectId, -1);
    EXPECT_FALSE(page->isValid());
    EXPECT_EQ(page->rightPrompt()->text(), QStringLiteral("Select a tag set"));
    const QModelIndex setA = page->tagSetList()->model()->index(0, 0);
    page->tagSetList()->selectionModel()->select(setA, QItemSelectionModel::ClearAndSelect);
    const QModelIndex tag = page->tagList()->model()->index(0, 0, setA);
    page->tagList()->selectionModel()->select(tag, QItemSelectionModel::ClearAndSelect);
    const std::int32_t chosenTag = page->objectId;
    EXPECT_NE(chosenTag, -1);
    page->tagSetList()->selectionModel()->select(setA, QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(page->objectId, chosenTag) << "the same tag set keeps the tag";
    const QModelIndex setB = page->tagSetList()->model()->index(1, 0);
    page->tagSetList()->selectionModel()->select(setB, QItemSelectionModel::ClearAndSelect);
    EXPECT_NE(page->objectId, chosenTag) << "another tag set clears the tag";
    (void)tagSetA;
    (void)tagSetB;

    page->kindList()->selectionModel()->select(page->sceneItem()->index(),
                                               QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(page->kind, 48);
    EXPECT_EQ(page->objectId, std::int32_t(scene)) << "one space and one scene choose themselves";
    clickFinish();
    EXPECT_EQ(helper->currentPageId(), 1);
}

TEST_F(ScheduleHelperTest, TheSceneColumnDrawsTheSameCardsAsTheSpaceColumn)
{
    Archive::ObjectId scene = Archive::INVALID_OBJECT;
    addSpaceWithScene(&scene);
    openHelper();
    SelectEventObjectPage* page = helper->selectObjectPage();
    emit helper->calendarPage()->addNewEvent(at(monday, 10), std::chrono::seconds(3600));
    ASSERT_EQ(helper->currentPageId(), 2);
    page->kindList()->selectionModel()->select(page->sceneItem()->index(),
                                               QItemSelectionModel::ClearAndSelect);
    ASSERT_EQ(page->objectId, std::int32_t(scene));
    QApplication::processEvents();
    const QModelIndex spaceRow = page->spaceList()->selectionModel()->selectedRows().value(0);
    const QModelIndex sceneRow = page->sceneList()->selectionModel()->selectedRows().value(0);
    ASSERT_TRUE(spaceRow.isValid());
    ASSERT_TRUE(sceneRow.isValid());
    const int spaceHeight = page->spaceList()->visualRect(spaceRow).height();
    EXPECT_GT(spaceHeight, 0);
    EXPECT_EQ(page->sceneList()->visualRect(sceneRow).height(), spaceHeight);
}

TEST_F(ScheduleHelperTest, TheSummaryWordsTheEventForItsKind)
{
    const Archive::ObjectId tagSet = addTagSet(TagSet::Type::Custom);
    const Archive::ObjectId id =
        addEvent(Tovik::SchedulingEvent::tagTarget, firstTag(tagSet), at(monday, 9), 60, 3);
    EventSummaryModel model;
    model.setEvent(id, QDate());
    const auto flagsOf = [&model] {
        std::vector<bool> enabled;
        for (int row = 0; row < 4; ++row)
            enabled.push_back(model.flags(model.index(row)).testFlag(Qt::ItemIsEnabled));
        return enabled;
    };
    EXPECT_EQ(flagsOf(), (std::vector<bool>{true, true, true, true}));
    model.setEvent(id, monday.addDays(1));
    EXPECT_EQ(flagsOf(), (std::vector<bool>{false, true, true, false}))
        << "an occurrence has no task or recurrence of its own";
    const QString withYear = model.dateFormat();
    model.setGeneratorKind(1);
    EXPECT_EQ(model.dateFormat(), withYear);
    model.setGeneratorKind(6);
    EXPECT_FALSE(model.dateFormat().contains(QLatin1Char('y'))) << model.dateFormat().toStdString();
    EXPECT_EQ(flagsOf(), (std::vector<bool>{false, true, true, true}));

    edit([&] {
        Archive::removeObject(getArrayIdForType<Tovik::SchedulingEvent>(),
                              Archive::ConstObjectPtr<Tovik::SchedulingEvent>::findCurrent(id));
    });
    model.reload();
    for (int row = 0; row < 4; ++row)
        EXPECT_FALSE(
            model.data(model.index(row), Scheduling::EventSummaryModel::ValueRole).isValid());
}

TEST_F(ScheduleHelperTest, TheCalendarKeepsItsViewState)
{
    edit([] {
        Archive::ObjectPtr<ScheduleViewState>::edit(ScheduleViewState::singletonId)
            ->setZoomLevel(0.0);
    });
    openHelper();
    CalendarPage* page = helper->calendarPage();
    EXPECT_EQ(page->currentDate(), QDate::currentDate());
    EXPECT_EQ(page->viewStack()->currentIndex(), int(CalendarPage::Week));
    EXPECT_DOUBLE_EQ(page->zoomController()->zoomLevel(), 20.0) << "a stored 0 gives 20";
    EXPECT_TRUE(viewState()->visibleTagSets().none());
    page->zoomController()->zoomInAction()->trigger();
    EXPECT_DOUBLE_EQ(viewState()->zoomLevel(), 25.0);

    page->dayView()->verticalScrollBar()->setValue(40);
    EXPECT_EQ(page->weekView()->verticalScrollBar()->value(),
              page->dayView()->verticalScrollBar()->value());
    EXPECT_EQ(viewState()->verticalScroll(), page->dayView()->verticalScrollBar()->value());

    QTest::mouseClick(
        page->viewTypeControl(), Qt::LeftButton, Qt::NoModifier,
        QPoint(page->viewTypeControl()->width() * 5 / 6, page->viewTypeControl()->height() / 2));
    EXPECT_EQ(viewState()->viewType(), 2);
    EXPECT_FALSE(page->zoomController()->zoomInAction()->isEnabled());
    EXPECT_FALSE(page->zoomController()->zoomOutAction()->isEnabled());
    EXPECT_EQ(page->dateMoveActions()->unit(), DateMoveActions::Unit::Month);
}

TEST_F(ScheduleHelperTest, SelectionDecidesTheActionsAndDeleteTakesTheLowestId)
{
    const Archive::ObjectId tagSet = addTagSet(TagSet::Type::Custom);
    const std::uint32_t tag = firstTag(tagSet);
    const Archive::ObjectId single =
        addEvent(Tovik::SchedulingEvent::tagTarget, tag, at(monday, 9), 60);
    const Archive::ObjectId other =
        addEvent(Tovik::SchedulingEvent::tagTarget, tag, at(monday, 12), 60);
    const Archive::ObjectId series =
        addEvent(Tovik::SchedulingEvent::tagTarget, tag, at(monday, 15), 60, 4);
    openHelper();
    CalendarPage* page = helper->calendarPage();
    const auto selectIds = [page](std::initializer_list<Archive::ObjectId> ids) {
        bitvector bits;
        for (Archive::ObjectId id : ids)
            Zelkor::setBit(bits, id, true);
        emit page->weekView()->selectionChanged(bits);
    };
    selectIds({single, other});
    EXPECT_FALSE(page->editAction()->isEnabled());
    EXPECT_TRUE(page->deleteAction()->isEnabled());
    page->deleteAction()->trigger();
    EXPECT_FALSE(event(single));
    EXPECT_TRUE(event(other));

    selectIds({series});
    EXPECT_TRUE(page->editPopoverAction()->isVisible());
    EXPECT_FALSE(page->editAction()->isVisible());
    selectIds({other});
    EXPECT_TRUE(page->editAction()->isVisible());
    EXPECT_FALSE(page->deletePopoverAction()->isVisible());
}

TEST_F(ScheduleHelperTest, AMoveOntoAnExceptionOffersTheRecurrence)
{
    const Archive::ObjectId tagSet = addTagSet(TagSet::Type::Custom);
    const Archive::ObjectId id =
        addEvent(Tovik::SchedulingEvent::tagTarget, firstTag(tagSet), at(monday, 9), 60, 4);
    openHelper();
    auto* handling = dynamic_cast<TovikScheduleMouseHandling*>(
        helper->calendarPage()->weekView()->mouseHandler());
    ASSERT_NE(handling, nullptr);
    helper_overlays::OverlayAnswer answer;
    answer.click = QStringLiteral("Edit event recurrence");
    helper_overlays::answerOverlay(answer);
    emit handling->moveInstanceFailed(id, monday.addDays(2));
    answer.watch.reset();
    EXPECT_TRUE(answer.texts.contains(
        QStringLiteral("You cannot modify an event instance to begin on an exception date")))
        << answer.texts.join('|').toStdString();
    EXPECT_EQ(answer.buttons,
              (QStringList{QStringLiteral("Cancel"), QStringLiteral("Edit event recurrence")}));
    EXPECT_EQ(helper->currentPageId(), 3);
}

TEST_F(ScheduleHelperTest, AtTheEventLimitAddingIsRefused)
{
    const Archive::ObjectId tagSet = addTagSet(TagSet::Type::Custom);
    addEvent(Tovik::SchedulingEvent::tagTarget, firstTag(tagSet), at(monday, 9), 60);
    Archive::getArray(getArrayIdForType<Tovik::SchedulingEvent>(), 0)
        ->allocator.setCapacity(Archive::objectCount(getArrayIdForType<Tovik::SchedulingEvent>()));
    openHelper();
    const std::uint32_t count = Archive::objectCount(getArrayIdForType<Tovik::SchedulingEvent>());
    EXPECT_FALSE(helper->calendarPage()->newEventAction()->isEnabled());
    emit helper->calendarPage()->addNewEvent(at(monday, 14), std::chrono::seconds(1800));
    EXPECT_EQ(helper->currentPageId(), 0) << "a drag is ignored";
    EXPECT_EQ(Archive::objectCount(getArrayIdForType<Tovik::SchedulingEvent>()), count);
}

TEST_F(ScheduleHelperTest, OnlyTheEditedEventRefreshesTheTimePage)
{
    const Archive::ObjectId tagSet = addTagSet(TagSet::Type::Custom);
    const std::uint32_t tag = firstTag(tagSet);
    const Archive::ObjectId edited =
        addEvent(Tovik::SchedulingEvent::tagTarget, tag, at(monday, 9), 60);
    const Archive::ObjectId other =
        addEvent(Tovik::SchedulingEvent::tagTarget, tag, at(monday, 12), 60);
    openHelper();
    emit helper->calendarPage()->editEventProperty(edited, Scheduling::EventSummaryProperty::End);
    ASSERT_EQ(helper->currentPageId(), 3);
    QSignalSpy refreshed(helper->timePage(), &HelperPage::validityChanged);
    {
        auto command = SetEventPropertyCommand::duration(other, 5400);
        ASSERT_TRUE(undoManager().push(command));
    }
    EXPECT_EQ(refreshed.count(), 0);
    {
        auto command = SetEventPropertyCommand::duration(edited, 5400);
        ASSERT_TRUE(undoManager().push(command));
    }
    EXPECT_EQ(refreshed.count(), 1);
}

// A person's road through the helper: the Control tab's card, a drag of Tuesday's occurrence onto
// Wednesday in the week view, the end made an hour longer on the time page, Thursday's occurrence
// deleted by key with "Delete this event only", then Finish: the database holds all three edits and
// the undo stack one "Configure schedule" step that takes them back.
TEST_F(ScheduleHelperTest, APersonDragsEditsAndDeletesFromTheControlTab)
{
    Archive::ObjectId scene = Archive::INVALID_OBJECT;
    const Archive::ObjectId space = addSpaceWithScene(&scene);
    const Archive::ObjectId id =
        addEvent(Tovik::SchedulingEvent::sceneTarget, scene, at(monday, 9), 60, 4);
    edit([&] {
        auto state = Archive::ObjectPtr<ScheduleViewState>::edit(ScheduleViewState::singletonId);
        state->setDate(monday);
        state->setSpaceVisible(space, true);
    });
    GuiFeatures features;
    for (int i = 0; i < GuiFeatureCount; ++i)
        features.setState(i, GuiFeatures::Auto);
    features.setState(FeatureScheduling, GuiFeatures::Enabled);
    engine->guiFeaturesManager().update(features);
    ControlContextWidget control(*engine);
    control.show();
    const int steps = projectSteps();

    std::vector<HelperPageId> pages;
    ModalHelperWatch<ScheduleHelper> watch([&](ScheduleHelper& shown) {
        shown.resize(1200, 800);
        QApplication::processEvents();
        TovikScheduleColumnView* week = shown.calendarPage()->weekView();
        auto* handling = dynamic_cast<TovikScheduleMouseHandling*>(week->mouseHandler());
        ASSERT_NE(handling, nullptr);
        QWidget* port = week->viewport();
        // A point on the occurrence of the day, found by the view's own hit test.
        const auto pointOn = [&](const QDate& day) {
            for (int y = 0; y < port->height(); y += 2)
                for (int x = 0; x < port->width(); x += 4) {
                    const auto* item = handling->itemAtPoint(QPointF(x, y));
                    if (item && item->occurrence && item->occurrence->seriesDate == day)
                        return QPoint(x + 6, y + 6);
                }
            ADD_FAILURE() << day.toString().toStdString();
            return QPoint();
        };
        const auto mouse = [port](QEvent::Type type, const QPoint& at, Qt::MouseButtons held) {
            QMouseEvent event(type, at, port->mapToGlobal(at), Qt::LeftButton, held,
                              Qt::NoModifier);
            QApplication::sendEvent(port, &event);
        };
        const QPoint grab = pointOn(monday.addDays(1));
        const QPoint drop = grab + QPoint(port->width() / 7, 0);
        mouse(QEvent::MouseMove, grab, Qt::NoButton);
        mouse(QEvent::MouseButtonPress, grab, Qt::LeftButton);
        for (int part = 1; part <= 8; ++part)
            mouse(QEvent::MouseMove, grab + (drop - grab) * part / 8, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, drop, Qt::NoButton);
        QTest::qWait(QApplication::doubleClickInterval() + 50);

        emit shown.calendarPage()->editEventProperty(id, Scheduling::EventSummaryProperty::End);
        pages.push_back(shown.currentPageId());
        QTimeEdit* hours = shown.timePage()->endEditor()->durationEdit()->timeBox();
        hours->setFocus();
        QTest::keyClick(hours, Qt::Key_Home);
        QTest::keyClick(hours, Qt::Key_Up);
        QTest::mouseClick(shown.finishButton(), Qt::LeftButton);
        pages.push_back(shown.currentPageId());
        QTest::mouseClick(shown.finishButton(), Qt::LeftButton);
        pages.push_back(shown.currentPageId());

        const QPoint thursday = pointOn(monday.addDays(3));
        mouse(QEvent::MouseButtonPress, thursday, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, thursday, Qt::NoButton);
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QApplication::setActiveWindow(&shown);
        week->setFocus();
        ASSERT_TRUE(shown.calendarPage()->deleteKeyAction()->isEnabled()) << "a selection";
        QTest::keyClick(week, Qt::Key_Delete);
        pages.push_back(shown.currentPageId());
        CardButton* only = shown.deletePage()->optionButton(
            QVariant::fromValue(DeleteRecurringEventPage::ThisEventOnly));
        ASSERT_NE(only, nullptr);
        QTest::mouseClick(only, Qt::LeftButton);
        pages.push_back(shown.currentPageId());
    });
    QTest::mouseClick(control.scheduleButton(), Qt::LeftButton);
    for (int wait = 0; wait < 300 && watch.shown == 0; ++wait)
        QTest::qWait(10);
    ASSERT_EQ(watch.shown, 1);
    EXPECT_EQ(pages, (std::vector<HelperPageId>{3, 1, 0, 4, 0}));

    ASSERT_TRUE(event(id));
    const Scheduling::Extent* moved = event(id)->findModification(monday.addDays(1));
    ASSERT_NE(moved, nullptr) << "the dragged occurrence";
    EXPECT_EQ(moved->getStartDate(), monday.addDays(2));
    EXPECT_EQ(event(id)->extent().getDuration(), 7200) << "the series' end an hour later";
    EXPECT_TRUE(event(id)->isExceptionDate(monday.addDays(3))) << "the deleted occurrence";
    ASSERT_EQ(projectSteps(), steps + 1);
    QUndoStack& stack = undoManager().projectStack();
    EXPECT_EQ(stack.text(stack.count() - 1), QStringLiteral("Configure schedule"));
    stack.undo();
    EXPECT_FALSE(event(id)->hasModification(monday.addDays(1)));
    EXPECT_EQ(event(id)->extent().getDuration(), 3600);
    EXPECT_FALSE(event(id)->isExceptionDate(monday.addDays(3)));
}

TEST_F(ScheduleHelperTest, ASummaryCardOpensItsPageOnlyWhileEnabled)
{
    Archive::ObjectId scene = Archive::INVALID_OBJECT;
    addSpaceWithScene(&scene);
    const Archive::ObjectId id =
        addEvent(Tovik::SchedulingEvent::sceneTarget, scene, at(monday, 9), 60, 3);
    openHelper();
    emit helper->calendarPage()->editEventInstance(id, monday.addDays(1));
    ASSERT_EQ(helper->currentPageId(), 1);
    QListView* list = helper->summaryPage()->view();
    const auto clickRow = [list](int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualRect(list->model()->index(row, 0)).center());
    };
    clickRow(int(Scheduling::EventSummaryProperty::Task));
    EXPECT_EQ(helper->currentPageId(), 1) << "an occurrence has no task of its own";
    clickRow(int(Scheduling::EventSummaryProperty::Start));
    ASSERT_EQ(helper->currentPageId(), 3);
    EXPECT_EQ(helper->timePage()->instanceDate(), monday.addDays(1));
}

TEST_F(ScheduleHelperTest, RevealingShowsTheSpaceAndMovesToAFarEvent)
{
    Archive::ObjectId scene = Archive::INVALID_OBJECT;
    const Archive::ObjectId space = addSpaceWithScene(&scene);
    const QDate far(2031, 5, 12);
    const Archive::ObjectId id =
        addEvent(Tovik::SchedulingEvent::sceneTarget, scene, at(far, 9), 60);
    openHelper();
    CalendarPage* page = helper->calendarPage();
    ASSERT_FALSE(Zelkor::testBit(viewState()->visibleSpaces(), space));
    page->revealEvent(id);
    EXPECT_TRUE(Zelkor::testBit(viewState()->visibleSpaces(), space));
    EXPECT_EQ(page->currentDate(), far);
    EXPECT_EQ(viewState()->date(), far);
    page->revealEvent(Archive::INVALID_OBJECT);
    EXPECT_EQ(page->currentDate(), far) << "nothing for a missing event";
}

TEST_F(ScheduleHelperTest, CancelAfterAChangeAsksBeforeDiscarding)
{
    Archive::ObjectId scene = Archive::INVALID_OBJECT;
    addSpaceWithScene(&scene);
    const Archive::ObjectId id =
        addEvent(Tovik::SchedulingEvent::sceneTarget, scene, at(monday, 9), 60);
    openHelper();
    bitvector selected;
    Zelkor::setBit(selected, id, true);
    emit helper->calendarPage()->weekView()->selectionChanged(selected);
    helper->calendarPage()->deleteAction()->trigger();
    ASSERT_FALSE(event(id));

    helper_overlays::OverlayAnswer keep;
    keep.click = QStringLiteral("Cancel");
    helper_overlays::answerOverlay(keep);
    clickCancel();
    keep.watch.reset();
    EXPECT_TRUE(keep.texts.contains(QStringLiteral("Discard all changes made?")))
        << keep.texts.join('|').toStdString();
    EXPECT_TRUE(helper->isVisible());

    helper_overlays::OverlayAnswer discard;
    discard.click = QStringLiteral("Discard");
    helper_overlays::answerOverlay(discard);
    clickCancel();
    discard.watch.reset();
    EXPECT_FALSE(helper->isVisible());
    EXPECT_TRUE(event(id)) << "the deletion was reverted";
}

TEST_F(ScheduleHelperTest, AnOccurrenceOnAnExceptionDateIsRefused)
{
    Archive::ObjectId scene = Archive::INVALID_OBJECT;
    addSpaceWithScene(&scene);
    const Archive::ObjectId id =
        addEvent(Tovik::SchedulingEvent::sceneTarget, scene, at(monday, 9), 60, 4);
    edit([&] {
        Archive::ObjectPtr<Tovik::SchedulingEvent>::edit(id)->addExceptionDate(monday.addDays(2));
    });
    openHelper();
    emit helper->calendarPage()->editEventInstance(id, monday.addDays(2));
    ASSERT_EQ(helper->currentPageId(), 1);
    emit helper->summaryPage()->activated(
        QVariant::fromValue(Scheduling::EventSummaryProperty::Start));
    ASSERT_EQ(helper->currentPageId(), 3);
    clickFinish();
    EXPECT_EQ(helper->currentPageId(), 3);
    EXPECT_TRUE(
        helper->timePage()->startEditor()->exceptionError()->isVisibleTo(helper->timePage()));
}

TEST_F(ScheduleHelperTest, AnEventGoneWhileTheTimePageIsOpenIsRefusedAndCancelBringsItBack)
{
    Archive::ObjectId scene = Archive::INVALID_OBJECT;
    addSpaceWithScene(&scene);
    const Archive::ObjectId id =
        addEvent(Tovik::SchedulingEvent::sceneTarget, scene, at(monday, 9), 60, 3);
    openHelper();
    emit helper->calendarPage()->editEventProperty(id, Scheduling::EventSummaryProperty::End);
    ASSERT_EQ(helper->currentPageId(), 3);
    edit([&] {
        Archive::removeObject(getArrayIdForType<Tovik::SchedulingEvent>(),
                              Archive::ConstObjectPtr<Tovik::SchedulingEvent>::findCurrent(id));
    });
    helper->timePage()->goToStart();
    helper->timePage()->goToEnd();
    clickFinish();
    EXPECT_EQ(helper->currentPageId(), 3) << "a gone event never validates";
    // The page's undo scope recorded the removal as well: Cancel takes it back.
    clickCancel();
    ASSERT_EQ(helper->currentPageId(), 1);
    ASSERT_TRUE(event(id));
    EventSummaryModel* model = helper->summaryPage()->model();
    EXPECT_TRUE(model->data(model->index(1), Scheduling::EventSummaryModel::ValueRole).isValid());
    clickCancel();
    EXPECT_EQ(helper->currentPageId(), 0);
}

} // namespace

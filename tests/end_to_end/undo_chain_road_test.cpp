// A project built in the program as main builds it, one undo step after another, then undone to
// its start and redone to its end: each undo gives back exactly what the database held before
// that step, each redo what the step made, and the title's mark follows the saved state.
#include "program_road.h"

#include "support/database_contents.h"
#include "support/helper_overlays.h"
#include "support/new_project_fixture_types.h"

#include "commands/create_group_command.h"
#include "commands/delete_fixtures_command.h"
#include "commands/delete_scene_command.h"
#include "commands/delete_spaces_command.h"
#include "commands/delete_tag_set_command.h"
#include "commands/edit_gui_features_command.h"
#include "commands/operations/schedule_operations.h"
#include "commands/operations/tag_set_operations.h"
#include "commands/schedule_commands.h"
#include "commands/toggle_tag_command.h"
#include "commands/tovik_undo_manager.h"

#include "helpers/browse_for_canvas_image_helper_page.h"
#include "helpers/canvas_backgrounds_helper_page.h"
#include "helpers/canvas_properties_helper_page.h"
#include "helpers/configure_canvas_helper.h"
#include "helpers/configure_canvas_property_widget.h"
#include "helpers/helper_launch_actions.h"
#include "helpers/helper_launch_actions_service.h"
#include "helpers/set_image_clip_rect_helper_page.h"
#include "helpers/set_image_scale_helper_page.h"

#include "plan/background_element_property_model.h"
#include "plan/project_background_element_model.h"
#include "widgets/card_button.h"
#include "widgets/switch_control.h"
#include "widgets/tovik_gui.h"
#include "zelkor_widgets/input/length_spin_box.h"

#include "archive/const_object_ptr.h"
#include "model/gui_features.h"
#include "model/layout.h"
#include "model/tag.h"
#include "model/tag_set.h"

#include "operations/schedule_event_removal.h"

#include "scheduling/event/astro_time.h"
#include "scheduling/event/event_instance.h"
#include "scheduling/event/extent.h"
#include "scheduling/event/recurrence_rule.h"
#include "scheduling/scheduling_event.h"

#include "appengine/tovik_app_engine.h"
#include "archive/edit_transaction.h"

#include "model/programming/scene.h"

#include "zelkor_core/containers/bitvector.h"
#include "zelkor_core/rgb_data.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace EndToEnd;

bitvector idSet(std::initializer_list<std::uint32_t> ids)
{
    bitvector set;
    for (const std::uint32_t id : ids) {
        if (id >= set.size())
            set.resize(id + 1);
        set.set(id);
    }
    return set;
}

struct Moment
{
    int index;
    QString step;
    DatabaseContents contents;
    bool marked = false;
};

// Types a length into a box of the canvas helper and moves on with Tab, as a user confirms it.
void typeLength(LengthSpinBox* box, const QString& text)
{
    auto* spin = box->findChild<QAbstractSpinBox*>();
    ASSERT_NE(spin, nullptr);
    auto* edit = spin->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    spin->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
    settle();
}

// Undoes the moments back to the first and redoes them to the last: each gives back what the
// database held then, and the title shows the change (each undo and redo is one).
void walkBackAndForth(QUndoStack& stack, int dbId, const std::vector<Moment>& moments,
                      const std::function<bool()>& marked)
{
    for (std::size_t i = moments.size() - 1; i > 0; --i) {
        stack.setIndex(moments[i - 1].index);
        settle();
        waitForBuilds();
        EXPECT_EQ(databaseDifferencesText(moments[i - 1].contents, databaseContents(dbId)), "")
            << "undo of " << moments[i].step.toStdString();
        EXPECT_TRUE(marked()) << "the title's mark after undo of " << moments[i].step.toStdString();
    }
    for (std::size_t i = 1; i < moments.size(); ++i) {
        stack.setIndex(moments[i].index);
        settle();
        waitForBuilds();
        EXPECT_EQ(databaseDifferencesText(moments[i].contents, databaseContents(dbId)), "")
            << "redo of " << moments[i].step.toStdString();
        EXPECT_TRUE(marked()) << "the title's mark after redo of " << moments[i].step.toStdString();
    }
}

TEST(UndoChainRoad, EveryStepUndoesToWhatWasAndRedoesToWhatItMade)
{
    presetNewProjectFixtureTypes({rgbType()});
    AppRun run({}, AppRun::EditsMarkModified);
    ProgramRoad road(run);
    ASSERT_TRUE(openNewProject(run));
    ASSERT_TRUE(waitForBuilds());
    QUndoStack& stack = road.undo().projectStack();
    std::vector<Moment> moments;
    const auto note = [&](const QString& step) {
        settle();
        waitForBuilds();
        moments.push_back({stack.index(), step, databaseContents(road.dbId())});
    };
    note(QStringLiteral("start"));

    const std::uint32_t space = road.createSpace();
    ASSERT_NE(space, Archive::INVALID_OBJECT);
    note(QStringLiteral("space"));
    const std::vector<std::uint32_t> fixtures = road.placeFixtures(space, rgbType(), 3);
    ASSERT_EQ(fixtures.size(), 3u);
    note(QStringLiteral("fixtures"));
    ASSERT_NE(road.patchFixtures(fixtures, 3), Archive::INVALID_OBJECT);
    note(QStringLiteral("patch"));
    const std::uint32_t staticScene = road.editStaticScene(space, RGBData::fromRgb(255, 0, 0));
    ASSERT_NE(staticScene, Archive::INVALID_OBJECT);
    ASSERT_TRUE(road.commitEdit());
    note(QStringLiteral("static scene"));
    ASSERT_NE(road.createScene(Scene::Dynamic, space), Archive::INVALID_OBJECT);
    ASSERT_TRUE(road.commitEdit());
    note(QStringLiteral("dynamic scene"));
    ASSERT_NE(road.createTimelineScene(space), Archive::INVALID_OBJECT);
    ASSERT_TRUE(road.placePreset(QStringLiteral("Rainbow")));
    ASSERT_TRUE(road.commitEdit());
    note(QStringLiteral("timeline"));

    // Groups and deletions, pushed as the plan's and the browser's menus push them.
    const auto push = [&](auto command, const char* step) {
        ASSERT_TRUE(road.undo().push(command)) << step;
        note(QString::fromLatin1(step));
    };
    push(std::make_unique<CreateGroupCommand>(idSet({fixtures[0], fixtures[1]}), road.engine()),
         "group");
    push(std::make_unique<DeleteSceneCommand>(idSet({staticScene}), road.engine()),
         "scene deleted");
    push(std::make_unique<DeleteFixturesCommand>(idSet({fixtures[1]}), road.engine()),
         "fixture deleted");
    push(std::make_unique<DeleteSpacesCommand>(idSet({space}), true, road.engine()),
         "space deleted");

    for (std::size_t i = 1; i < moments.size(); ++i)
        EXPECT_GT(moments[i].index, moments[i - 1].index)
            << moments[i].step.toStdString() << " is an undo step";

    for (std::size_t i = moments.size() - 1; i > 0; --i) {
        stack.setIndex(moments[i - 1].index);
        settle();
        waitForBuilds();
        EXPECT_EQ(databaseDifferencesText(moments[i - 1].contents, databaseContents(road.dbId())),
                  "")
            << "undo of " << moments[i].step.toStdString();
    }
    for (std::size_t i = 1; i < moments.size(); ++i) {
        stack.setIndex(moments[i].index);
        settle();
        waitForBuilds();
        EXPECT_EQ(databaseDifferencesText(moments[i].contents, databaseContents(road.dbId())), "")
            << "redo of " << moments[i].step.toStdString();
    }
}

// The canvas set up in "Configure Canvas" (size and grid, folded into one step on Finish) and
// project features switched in use, each undone and redone whole, with the title's mark
// following the saved state.
TEST(UndoChainRoad, TheCanvasAndTheFeaturesUndoToWhatWasAndRedoToWhatTheyMade)
{
    presetNewProjectFixtureTypes({rgbType()});
    AppRun run({}, AppRun::EditsMarkModified);
    ProgramRoad road(run);
    ASSERT_TRUE(openNewProject(run));
    ASSERT_TRUE(waitForBuilds());
    QUndoStack& stack = road.undo().projectStack();
    const auto marked = [&] { return run.app->mainWindow()->isWindowModified(); };
    run.app->setProjectModified(false);
    stack.setClean();
    std::vector<Moment> moments;
    const auto note = [&](const QString& step) {
        settle();
        waitForBuilds();
        moments.push_back({stack.index(), step, databaseContents(road.dbId()), marked()});
    };
    note(QStringLiteral("start"));
    ASSERT_FALSE(moments.back().marked);

    HelperLaunchActions* launch = engineHelperLaunchActions(road.engine());
    ASSERT_NE(launch, nullptr);
    QAction* configure = launch->action(0);
    ASSERT_NE(configure, nullptr);
    ASSERT_TRUE(configure->isEnabled());
    // The helper runs modally: it is walked from a timer once it shows, then finished.
    const auto canvasHelper = [&](const std::function<void(ConfigureCanvasHelper&)>& walk,
                                  const char* step) {
        bool walked = false;
        QTimer poll;
        poll.setInterval(50);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* helper = shownWidget<ConfigureCanvasHelper>();
            if (!helper || walked)
                return;
            walked = true;
            poll.stop();
            walk(*helper);
            settle();
            if (::testing::Test::HasFatalFailure()) {
                helper_overlays::OverlayAnswer discard;
                discard.click = QStringLiteral("Discard");
                helper_overlays::answerOverlay(discard);
                helper->reject();
                return;
            }
            QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
        });
        poll.start();
        GiveUpAfter<ConfigureCanvasHelper> giveUp(60000);
        configure->trigger();
        EXPECT_TRUE(AppRun::waitUntil(
            [&] { return walked && !shownWidget<ConfigureCanvasHelper>(); }, 60000))
            << "the canvas helper did not show or did not close: " << step;
        giveUp.stop();
        ASSERT_TRUE(walked) << step;
        note(QString::fromLatin1(step));
        EXPECT_TRUE(moments.back().marked) << step;
        EXPECT_NE(
            databaseDifferencesText(moments[moments.size() - 2].contents, moments.back().contents),
            "")
            << step << " changed nothing";
    };
    canvasHelper(
        [](ConfigureCanvasHelper& helper) {
            ConfigureCanvasPropertyWidget* page = helper.propertiesPage()->propertyWidget();
            // Another unit, chosen as from the list.
            QComboBox* units = page->unitsCombo();
            ASSERT_GE(units->count(), 2);
            units->setCurrentIndex(
                units->currentIndex() == units->count() - 1 ? 0 : units->count() - 1);
            emit units->activated(units->currentIndex());
            settle();
            typeLength(page->widthBox(), QStringLiteral("12000"));
            typeLength(page->heightBox(), QStringLiteral("9000"));
            QTest::mouseClick(page->gridSwitch(), Qt::LeftButton);
        },
        "canvas unit, size and grid");

    // A floor plan picture of the user's, added, scaled and cropped in the helper.
    QTemporaryDir pictures;
    ASSERT_TRUE(pictures.isValid());
    const QString picture = pictures.filePath(QStringLiteral("floor.png"));
    QImage image(1000, 500, QImage::Format_RGB32);
    image.fill(Qt::lightGray);
    ASSERT_TRUE(image.save(picture));
    canvasHelper(
        [&](ConfigureCanvasHelper& helper) {
            QTest::mouseClick(helper.propertiesPage()->propertyWidget()->backgroundCard(),
                              Qt::LeftButton);
            ASSERT_TRUE(AppRun::waitUntil(
                [&] { return helper.getCurrentPage() == helper.browsePage(); }, 10000));
            helper.browsePage()->setFilePath(picture);
            QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
            // The canvas has a unit now, so the picture is measured first.
            ASSERT_TRUE(AppRun::waitUntil(
                [&] {
                    return helper.getCurrentPage() == helper.scalePage() ||
                           helper.getCurrentPage() == helper.clipPage();
                },
                10000));
            EXPECT_EQ(helper.getCurrentPage(), helper.scalePage());
            if (helper.getCurrentPage() == helper.scalePage()) {
                helper.propertyModel()->setValue(BackgroundElementPropertyModel::ScaleLine,
                                                 QLineF(100, 250, 600, 250));
                helper.propertyModel()->setValue(BackgroundElementPropertyModel::RealLength,
                                                 5000.0);
                QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
            }
            ASSERT_TRUE(AppRun::waitUntil(
                [&] { return helper.getCurrentPage() == helper.clipPage(); }, 10000));
            helper.propertyModel()->setValue(BackgroundElementPropertyModel::ClipRect,
                                             QRect(0, 0, 700, 500));
            QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
            ASSERT_TRUE(AppRun::waitUntil(
                [&] { return helper.getCurrentPage() == helper.backgroundsPage(); }, 10000));
            EXPECT_EQ(helper.backgroundModel()->count(), 1);
        },
        "picture added");
    canvasHelper(
        [&](ConfigureCanvasHelper& helper) {
            helper.showPage(ConfigureCanvasHelper::BackgroundsPageId);
            settle();
            ProjectBackgroundElementModel* model = helper.backgroundModel();
            ASSERT_EQ(model->count(), 1);
            bitvector ids(model->idAt(0) + 1);
            ids.set(model->idAt(0));
            model->removeElements(ids);
            settle();
            EXPECT_EQ(model->count(), 0);
        },
        "picture removed");

    // Two of the features the project stores, switched as the features page switches them.
    const auto stored =
        Archive::ConstObjectPtr<GuiFeatures>::find(GuiFeatures::singletonId, road.dbId());
    ASSERT_TRUE(stored);
    ASSERT_GE(stored->states().size(), 2u);
    const auto first = *stored->states().begin();
    const auto second = *std::next(stored->states().begin());
    const auto other = [](GuiFeatures::State state) {
        return state == GuiFeatures::Disabled ? GuiFeatures::Enabled : GuiFeatures::Disabled;
    };
    const auto features = [&](int feature, int state, const char* step) {
        auto command = std::make_unique<EditGuiFeaturesCommand>(feature, state);
        ASSERT_TRUE(road.undo().push(command)) << step;
        note(QString::fromLatin1(step));
        EXPECT_TRUE(moments.back().marked) << step;
    };
    features(first.first, other(first.second), "first feature switched");
    features(second.first, other(second.second), "second feature switched");
    features(first.first, first.second, "first feature switched back");

    for (std::size_t i = 1; i < moments.size(); ++i)
        EXPECT_GT(moments[i].index, moments[i - 1].index)
            << moments[i].step.toStdString() << " is an undo step";
    walkBackAndForth(stack, road.dbId(), moments, marked);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    run.ui->savePath = folder.filePath(QStringLiteral("Canvas.tsproj"));
    ASSERT_TRUE(run.app->saveProject());
    EXPECT_FALSE(marked()) << "saved, the title still shows changes";
    EXPECT_TRUE(run.app->closeCurrentProject());
}

// An event that starts a scene, given its scene, an astronomical start, a daily recurrence,
// moved and resized on the schedule grid and deleted; an event given the tag the scene
// carries, and the tag set deleted; then the scene deleted while a second event starts it: each
// step undoes to what the database held before it and redoes to what it made.
TEST(UndoChainRoad, TheScheduleAndTheTagsUndoToWhatWasAndRedoToWhatTheyMade)
{
    presetNewProjectFixtureTypes({rgbType()});
    AppRun run({}, AppRun::EditsMarkModified);
    ProgramRoad road(run);
    std::uint32_t space = Archive::INVALID_OBJECT;
    const std::vector<std::uint32_t> fixtures = road.openSpaceWithFixtures(rgbType(), 2, space);
    ASSERT_EQ(fixtures.size(), 2u);
    const std::uint32_t scene = road.editStaticScene(space, RGBData::fromRgb(0, 255, 0));
    ASSERT_NE(scene, Archive::INVALID_OBJECT);
    ASSERT_TRUE(road.commitEdit());
    ASSERT_TRUE(waitForBuilds());
    const int dbId = road.dbId();
    // Two events of an hour, as the schedule helper makes them before they get their scene.
    const auto makeEvent = [&](const QTime& start) {
        Archive::EditTransaction transaction(dbId);
        auto event = TovikOperations::createSchedule(dbId);
        Scheduling::Extent extent;
        extent.setStartDate(QDate(2026, 3, 2));
        extent.setStartTime(start);
        extent.setDuration(3600);
        event->setExtent(extent);
        PendaxOperations::registerScheduleEvent(*event);
        const std::uint32_t id = event->id;
        transaction.commit();
        return id;
    };
    const std::uint32_t first = makeEvent(QTime(9, 0));
    const std::uint32_t second = makeEvent(QTime(18, 0));
    const std::uint32_t tagged = makeEvent(QTime(20, 0));
    // A day and night tag set, as the tags helper makes it.
    std::uint32_t tagSet = Archive::INVALID_OBJECT;
    {
        Archive::EditTransaction transaction(dbId);
        tagSet = TovikOperations::createTagSet(TagSet::Type::DayNight, *road.engine().flavour());
        ASSERT_NE(tagSet, Archive::INVALID_OBJECT);
        transaction.commit();
    }
    const auto set = Archive::ConstObjectPtr<TagSet>::find(tagSet, dbId);
    ASSERT_TRUE(set);
    ASSERT_FALSE(set->tagIds().empty());
    const std::uint32_t tag = set->tagIds().front();
    // The scene carries the tag before the walk: toggled off again, a tag set keeps the width it
    // grew to, so the walk starts from a tagged scene.
    auto tagging =
        std::make_unique<ToggleTagCommand>(48, Zelkor::makeBitvector(scene + 1, scene), tag);
    ASSERT_TRUE(road.undo().push(tagging));
    settle();

    QUndoStack& stack = road.undo().projectStack();
    std::vector<Moment> moments;
    const auto note = [&](const QString& step) {
        settle();
        waitForBuilds();
        moments.push_back({stack.index(), step, databaseContents(dbId), true});
    };
    note(QStringLiteral("start"));
    const auto push = [&](auto command, const char* step) {
        ASSERT_TRUE(road.undo().push(command)) << step;
        note(QString::fromLatin1(step));
        EXPECT_NE(
            databaseDifferencesText(moments[moments.size() - 2].contents, moments.back().contents),
            "")
            << step << " changed nothing";
    };
    push(std::make_unique<SetEventDataObjectCommand>(first, 48, scene), "scene of the event");
    push(std::make_unique<SetEventDataObjectCommand>(second, 48, scene), "scene of the second");
    push(SetEventPropertyCommand::startAstroTime(
             first, Scheduling::AstroTime(Scheduling::AstroType::Sunset, -600)),
         "astronomical start");
    push(SetEventPropertyCommand::startTime(first, QTime(10, 0)), "start time again");
    Scheduling::RecurrenceRule daily;
    daily.pattern.makeDaily(1);
    push(std::make_unique<SetEventRecurrenceCommand>(first, daily), "daily");
    push(std::make_unique<MoveScheduledEventInstanceCommand>(
             first, QDate(2026, 3, 4), QDateTime(QDate(2026, 3, 4), QTime(12, 0), Qt::UTC)),
         "occurrence moved");
    const Scheduling::EventInstance third(QDateTime(QDate(2026, 3, 5), QTime(10, 0), Qt::UTC), 3600,
                                          std::int32_t(first), QDate(2026, 3, 5));
    push(std::make_unique<SetEventInstanceEndCommand>(
             third, QDateTime(QDate(2026, 3, 5), QTime(13, 0), Qt::UTC)),
         "occurrence resized");
    push(std::make_unique<RemoveScheduledEventCommand>(first), "event deleted");
    push(std::make_unique<SetEventDataObjectCommand>(tagged, 47, tag), "tag of an event");
    push(std::make_unique<DeleteTagSetCommand>(road.engine(), tagSet),
         "tag set deleted with its event");
    bitvector scenes(scene + 1);
    scenes.set(scene);
    push(std::make_unique<DeleteSceneCommand>(scenes, road.engine()),
         "scene deleted with its event");

    for (std::size_t i = 1; i < moments.size(); ++i)
        EXPECT_GT(moments[i].index, moments[i - 1].index)
            << moments[i].step.toStdString() << " is an undo step";
    walkBackAndForth(stack, dbId, moments,
                     [&] { return run.app->mainWindow()->isWindowModified(); });
    run.app->setProjectModified(false);
    EXPECT_TRUE(run.app->closeCurrentProject());
}

} // namespace

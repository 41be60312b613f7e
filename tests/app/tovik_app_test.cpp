// The application object in-process: its start-up, the change watches it hands the base, its
// texts and constants, and the wheel latching of its notify.
#include "app_run.h"
#include "support/modal_helper_watch.h"
#include "support/timeline_build_recorder.h"
#include "support/timeline_playing.h"

#include "app/program_services.h"

#include "helpers/help_center_helper.h"
#include "widgets/home/home_widget.h"

#include "appengine/help_center.h"
#include "appengine/tovik_app_engine.h"

#include "build/build_task.h"
#include "build/timeline_compilation.h"

#include "operations/space_operations.h"
#include "operations/timeline_rebuild_collection.h"

#include "model/fixture_sampler_mapping.h"

#include "archive/edit_transaction.h"

#include "project/flavour_definition.h"

#include "zelkor_widgets/popover_widget.h"

#include "widgets/main_window_engine_services.h"
#include "widgets/tovik_gui.h"
#include "widgets/util/helper/hide_helper_event.h"
#include "widgets/util/helper/show_helper_event.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QDir>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPolygonF>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <tuple>

namespace {

TEST(TovikAppStart, LaunchCreatesTheEngineAndShowsTheWindow)
{
    AppRun run({QStringLiteral("--lang"), QStringLiteral("en-US")});
    TovikApp& app = *run.app;
    EXPECT_EQ(TovikApp::instance(), &app);
    EXPECT_EQ(QCoreApplication::organizationName(), QStringLiteral("Veloran Controls"));
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Tessaro"));
    EXPECT_EQ(app.languageTag(), QStringLiteral("en_US"));
    ASSERT_NE(app.flavour(), nullptr);
    EXPECT_EQ(app.engine(), nullptr); // the launch waits for the event loop
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_NE(app.engine(), nullptr);
    EXPECT_EQ(app.engine()->flavour(), app.flavour());
    ASSERT_NE(app.mainWindow(), nullptr);
    EXPECT_TRUE(app.mainWindow()->isVisible());
    EXPECT_EQ(app.mainWindow()->windowTitle(), QStringLiteral("Tessaro"));
    // The window shown is the engine's main window member.
    EXPECT_EQ(engineMainWindow(*app.engine()), app.mainWindow());
    EXPECT_EQ(TovikApp::currentProjectName(), QString());
    EXPECT_FALSE(TovikApp::isDeveloperMode());
    run.app.reset();
    EXPECT_EQ(TovikApp::instance(), nullptr);
}

TEST(TovikAppStart, AShownHelperTurnsTheProjectPageOffUntilItHides)
{
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    TovikGui* window = run.app->mainWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->projectPage()->isEnabled());
    QCoreApplication::postEvent(run.app.get(), new ShowHelperEvent);
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->projectPage()->isEnabled());
    QCoreApplication::postEvent(run.app.get(), new HideHelperEvent);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->projectPage()->isEnabled());
}

TEST(TovikAppStart, TheLaunchInstallsTheHomePageAndTheHelpCentre)
{
    // The program's services, as its entry makes them before the application object.
    const ProgramServices services;
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    TovikGui* window = run.app->mainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_NE(window->findChild<HomeWidget*>(), nullptr);

    // The engine's help service opens the help centre over the main window.
    const auto overTheWindow = [window](HelpCenterHelper& centre) {
        bool over = false;
        for (QWidget* parent = centre.parentWidget(); parent; parent = parent->parentWidget())
            over = over || parent == window;
        EXPECT_TRUE(over);
    };
    {
        ModalHelperWatch<HelpCenterHelper> watch(overTheWindow);
        run.app->engine()->helpCenter().showHelpCenter();
        EXPECT_EQ(watch.shown, 1);
    }

    // F1 and the menus' "Help Center" entries reach it through the engine's action.
    QAction* action = run.app->engine()->helpCenter().helpAction();
    EXPECT_TRUE(action->isEnabled());
    EXPECT_TRUE(action->isVisible());
    EXPECT_EQ(action->shortcut(), QKeySequence(QKeySequence::HelpContents));
    {
        ModalHelperWatch<HelpCenterHelper> watch(overTheWindow);
        action->trigger();
        EXPECT_EQ(watch.shown, 1);
    }
}

TEST(TovikAppStart, TheProgramServicesGiveTheSamplerMappingItsUsageRecords)
{
    ASSERT_EQ(FixtureSamplerMapping::usage(), nullptr);
    {
        const ProgramServices services;
        EXPECT_NE(FixtureSamplerMapping::usage(), nullptr);
    }
    EXPECT_EQ(FixtureSamplerMapping::usage(), nullptr);
}

TEST(TovikAppStart, TheOperationsSpaceRebuildsReachTheBuildQueueOfTheRunningApp)
{
    const ProgramServices services;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Rebuilds.tsproj"));
    ASSERT_TRUE(AppRun::makeProjectFile(path));
    AppRun run({path});
    ASSERT_TRUE(AppRun::waitUntil([&] {
        return run.app->engine() && run.app->engine()->hasActiveProject() && BuildTask::isStarted();
    }));
    // Database 0 stands for the open project's.
    std::uint32_t space = 0;
    Archive::ObjectId playsSpace = Archive::INVALID_OBJECT;
    {
        Archive::EditTransaction transaction(0);
        space = PendaxOperations::createSpace(QPointF(1000, 1000),
                                              QPolygonF(QRectF(0, 0, 500, 500)), 0);
        playsSpace = addTimelinePlayingRow(PendaxOperations::rowKeyOfKind(22, space));
        transaction.commit();
    }
    BuildTask::waitForBuilds();
    TimelineBuildRecorder builds;
    builds.install();
    PendaxOperations::rebuildSpaceTimelines(space);
    const std::set<std::uint32_t> built = builds.take();
    TimelineBuilder::installTimelineBuild();
    EXPECT_EQ(built.count(playsSpace), 1u) << "the timeline playing the space is rebuilt";
}

TEST(TovikAppStart, TheFlavourOptionNeedsDeveloperMode)
{
    // The maker's own edition has code 1; "brisol" names code 3.
    {
        AppRun run({QStringLiteral("--flavour"), QStringLiteral("brisol")});
        EXPECT_EQ(run.app->flavour()->flavourCode(), 1);
    }
}

// The launch works from the program's folder and finds firmware files in the data folder
// beside it, registered once however often it launches.
TEST(TovikAppStart, TheLaunchRegistersTheFirmwareFolder)
{
    const QString before = QDir::currentPath();
    for (int launch = 0; launch < 2; ++launch) {
        AppRun run({});
        ASSERT_TRUE(run.waitForLaunch());
        const QString folder = QCoreApplication::applicationDirPath();
        EXPECT_EQ(QDir::currentPath(), folder);
        EXPECT_EQ(
            QDir::searchPaths(QStringLiteral("firmware")),
            QStringList{QDir::cleanPath(folder + QStringLiteral("/../share/tessaro/firmware"))});
    }
    QDir::setCurrent(before);
}

// The 34 watches: (array, object id), -1 for a whole array, in the order the base attaches them.
TEST(TovikAppWatches, ThirtyFourRecordsInOrder)
{
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    const QList<ZelkorApp::TransponderRegistration> records = run.app->transponderRegistrations();
    const std::vector<std::pair<int, int>> expected = {
        {19, 0},  {0, 2},   {0, 13},  {0, 0},   {0, 15},  {35, 13}, {35, 14}, {35, 12}, {37, 10},
        {37, 34}, {15, -1}, {51, -1}, {2, -1},  {3, -1},  {4, -1},  {34, -1}, {49, -1}, {9, -1},
        {5, -1},  {53, -1}, {21, -1}, {23, -1}, {7, -1},  {20, -1}, {48, -1}, {8, -1},  {45, -1},
        {6, -1},  {50, -1}, {14, -1}, {30, -1}, {47, -1}, {46, -1}, {52, -1}};
    ASSERT_EQ(records.size(), int(expected.size()));
    for (int i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const auto& record = records[i];
        EXPECT_EQ(int(record.arrayId), expected[std::size_t(i)].first);
        EXPECT_EQ(record.objectId, expected[std::size_t(i)].second);
        EXPECT_EQ(record.slotSignature, nullptr);
        // Ten object watches first, then array watches.
        EXPECT_EQ(bool(record.objectHandler), i < 10);
        EXPECT_EQ(bool(record.arrayHandler), i >= 10);
    }
}

TEST(TovikAppTexts, ProductTextsAndTheBaseForTheRest)
{
    AppRun run({});
    const TovikApp& app = *run.app;
    const std::vector<std::pair<int, QString>> table = {
        {0, "New Project..."},
        {1, "Open Project..."},
        {2, "Save Project"},
        {3, "Save Project as New..."},
        {5, "Close Project"},
        {6, "Choose a project to open"},
        {7, "Tessaro projects"},
        {8, "New project"},
        {12, "Cannot open the project"},
        {13, "The project %2 was saved in a newer version of Tessaro."},
        {16, "Closing previous project..."},
        {23, "The project is modified. Do you want to save changes?"},
        {26, "The project %1 was last saved in an old software version (%2)."},
    };
    for (const auto& row : table)
        EXPECT_EQ(app.text(row.first), row.second) << row.first;
    for (int baseId : {4, 20, 21, 27, 28, 29, 1000})
        EXPECT_EQ(app.text(baseId), app.ZelkorApp::text(baseId)) << baseId;
    EXPECT_EQ(app.projectFileSuffix(), QStringLiteral("tsproj"));
    EXPECT_EQ(app.currentFormatVersion(), 738);
    EXPECT_EQ(app.backupsToKeep(), 0);
}

// A list that only scrolls vertically beside a label: once the list has taken a mouse-wheel
// step, the next steps over the label still scroll the list, until the mouse moves.
TEST(TovikAppWheel, WheelStepsLatchOntoAListThatScrollsOneWay)
{
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* list = new QListWidget;
    for (int i = 0; i < 200; ++i)
        list->addItem(QStringLiteral("Item %1").arg(i));
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* label = new QLabel(QStringLiteral("neighbour"));
    layout->addWidget(list);
    layout->addWidget(label);
    window.resize(400, 200);
    window.show();
    QCoreApplication::processEvents();
    ASSERT_GT(list->verticalScrollBar()->maximum(), 0);

    const auto wheel = [](QWidget* receiver, Qt::ScrollPhase phase) {
        QWheelEvent event(QPointF(5, 5), receiver->mapToGlobal(QPoint(5, 5)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, phase, false);
        QCoreApplication::sendEvent(receiver, &event);
    };
    QScrollBar* bar = list->verticalScrollBar();
    wheel(list->viewport(), Qt::NoScrollPhase);
    const int afterFirst = bar->value();
    ASSERT_GT(afterFirst, 0);
    wheel(label, Qt::NoScrollPhase);
    const int afterLatched = bar->value();
    EXPECT_GT(afterLatched, afterFirst);

    // A mouse move ends the latch.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(label, &move);
    wheel(label, Qt::NoScrollPhase);
    EXPECT_EQ(bar->value(), afterLatched);
}

// A press outside the shown popover closes it: the application's dispatch passes events to the
// popovers' filter.
TEST(TovikAppPopover, APressOutsideThePopoverClosesIt)
{
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* anchor = new QLabel(QStringLiteral("anchor"));
    auto* outside = new QLabel(QStringLiteral("outside"));
    layout->addWidget(anchor);
    layout->addWidget(outside);
    window.resize(600, 400);
    window.show();
    QCoreApplication::processEvents();
    auto* content = new QLabel(QStringLiteral("content"), &window);
    const PopoverWidget::Handle handle =
        PopoverWidget::showPopover(content, anchor, anchor->rect(), 8, false);
    ASSERT_TRUE(PopoverWidget::isOpen(handle));
    QCoreApplication::processEvents();
    // A point of the window that the popover's frame does not cover.
    QWidget* frame = content;
    while (frame->parentWidget() != &window)
        frame = frame->parentWidget();
    QPoint away(window.width() - 2, window.height() - 2);
    if (frame->geometry().contains(away))
        away = QPoint(1, 1);
    ASSERT_FALSE(frame->geometry().contains(away));
    QWidget* target = window.childAt(away);
    if (!target)
        target = &window;
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(&window, away));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(PopoverWidget::isOpen(handle));
}

// Input reaches the dispatch once for the platform window and once for the widget; only one of
// the two may act, so one press or one Escape closes only the top popover.
TEST(TovikAppPopover, OneInputClosesOnlyTheTopPopover)
{
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    QWidget window;
    window.resize(600, 400);
    auto* lowerAnchor = new QLabel(QStringLiteral("lower"), &window);
    lowerAnchor->setGeometry(20, 20, 60, 20);
    auto* upperAnchor = new QLabel(QStringLiteral("upper"), &window);
    upperAnchor->setGeometry(300, 20, 60, 20);
    auto* owner = new QWidget(&window);
    owner->hide();
    auto* lowerContent = new QLabel(QStringLiteral("lower content"), owner);
    auto* upperContent = new QLabel(QStringLiteral("upper content"), owner);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    ASSERT_NE(window.windowHandle(), nullptr);
    const auto open = [](QWidget* content, QWidget* anchor) {
        return PopoverWidget::showPopover(content, anchor, anchor->rect(), Qt::BottomEdge, false);
    };
    const auto flush = [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); };

    const PopoverWidget::Handle lower = open(lowerContent, lowerAnchor);
    PopoverWidget::Handle upper = open(upperContent, upperAnchor);
    ASSERT_TRUE(PopoverWidget::isOpen(lower));
    ASSERT_TRUE(PopoverWidget::isOpen(upper));
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(590, 390));
    flush();
    EXPECT_FALSE(PopoverWidget::isOpen(upper));
    EXPECT_TRUE(PopoverWidget::isOpen(lower));

    upper = open(upperContent, upperAnchor);
    ASSERT_TRUE(PopoverWidget::isOpen(upper));
    QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
    flush();
    EXPECT_FALSE(PopoverWidget::isOpen(upper));
    EXPECT_TRUE(PopoverWidget::isOpen(lower));
    PopoverWidget::closeAllPopovers();
    flush();
}

TEST(TovikAppWheel, TrackpadScrollingNeverLatches)
{
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* list = new QListWidget;
    for (int i = 0; i < 200; ++i)
        list->addItem(QStringLiteral("Item %1").arg(i));
    auto* label = new QLabel(QStringLiteral("neighbour"));
    layout->addWidget(list);
    layout->addWidget(label);
    window.resize(400, 200);
    window.show();
    QCoreApplication::processEvents();
    QScrollBar* bar = list->verticalScrollBar();
    QWheelEvent first(QPointF(5, 5), list->viewport()->mapToGlobal(QPoint(5, 5)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::ScrollUpdate, false);
    QCoreApplication::sendEvent(list->viewport(), &first);
    const int afterFirst = bar->value();
    QWheelEvent second(QPointF(5, 5), label->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, -120),
                       Qt::NoButton, Qt::NoModifier, Qt::ScrollUpdate, false);
    QCoreApplication::sendEvent(label, &second);
    EXPECT_EQ(bar->value(), afterFirst);
}

// What ends a wheel latch: a mouse move, a key press or release, or focus moving.
struct LatchEnd
{
    const char* name;
    std::function<void(QWidget* receiver)> send;
};

class TovikAppWheelEndTest : public ::testing::TestWithParam<LatchEnd>
{
};

TEST_P(TovikAppWheelEndTest, EndsTheLatch)
{
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* list = new QListWidget;
    for (int i = 0; i < 200; ++i)
        list->addItem(QStringLiteral("Item %1").arg(i));
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* label = new QLabel(QStringLiteral("neighbour"));
    layout->addWidget(list);
    layout->addWidget(label);
    window.resize(400, 200);
    window.show();
    QCoreApplication::processEvents();
    const auto wheel = [](QWidget* receiver) {
        QWheelEvent event(QPointF(5, 5), receiver->mapToGlobal(QPoint(5, 5)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(receiver, &event);
    };
    QScrollBar* bar = list->verticalScrollBar();
    wheel(list->viewport());
    wheel(label);
    const int latched = bar->value();
    ASSERT_GT(latched, 0);
    GetParam().send(label);
    wheel(label);
    EXPECT_EQ(bar->value(), latched);
}

INSTANTIATE_TEST_SUITE_P(
    Events, TovikAppWheelEndTest,
    ::testing::Values(LatchEnd{"MouseMove",
                               [](QWidget* receiver) {
                                   QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), Qt::NoButton,
                                                    Qt::NoButton, Qt::NoModifier);
                                   QCoreApplication::sendEvent(receiver, &move);
                               }},
                      LatchEnd{"KeyPress",
                               [](QWidget* receiver) {
                                   QKeyEvent key(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
                                   QCoreApplication::sendEvent(receiver, &key);
                               }},
                      LatchEnd{"KeyRelease",
                               [](QWidget* receiver) {
                                   QKeyEvent key(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
                                   QCoreApplication::sendEvent(receiver, &key);
                               }},
                      LatchEnd{"FocusIn",
                               [](QWidget* receiver) {
                                   QFocusEvent focus(QEvent::FocusIn, Qt::OtherFocusReason);
                                   QCoreApplication::sendEvent(receiver, &focus);
                               }}),
    [](const ::testing::TestParamInfo<LatchEnd>& info) { return std::string(info.param.name); });

// Which first step latches: one taken by the list's viewport or by its scroll bar latches when
// the list scrolls one way only; a list that scrolls both ways never latches.
struct LatchStart
{
    const char* name;
    bool bothWays;
    bool onScrollBar;
    bool latches;
};

class TovikAppWheelStartTest : public ::testing::TestWithParam<LatchStart>
{
};

TEST_P(TovikAppWheelStartTest, LatchesOnlyOntoAListThatScrollsOneWay)
{
    const LatchStart& start = GetParam();
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* list = new QListWidget;
    const QString wide = start.bothWays ? QString(200, QLatin1Char('W')) : QString();
    for (int i = 0; i < 200; ++i)
        list->addItem(QStringLiteral("Item %1 ").arg(i) + wide);
    if (!start.bothWays)
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* label = new QLabel(QStringLiteral("neighbour"));
    layout->addWidget(list);
    layout->addWidget(label);
    window.resize(400, 200);
    window.show();
    QCoreApplication::processEvents();
    QScrollBar* bar = list->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    if (start.bothWays)
        ASSERT_GT(list->horizontalScrollBar()->maximum(), 0);

    const auto wheel = [](QWidget* receiver) {
        QWheelEvent event(QPointF(5, 5), receiver->mapToGlobal(QPoint(5, 5)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(receiver, &event);
    };
    wheel(start.onScrollBar ? static_cast<QWidget*>(bar) : list->viewport());
    const int afterFirst = bar->value();
    ASSERT_GT(afterFirst, 0);
    wheel(label);
    if (start.latches)
        EXPECT_GT(bar->value(), afterFirst);
    else
        EXPECT_EQ(bar->value(), afterFirst);
}

INSTANTIATE_TEST_SUITE_P(Lists, TovikAppWheelStartTest,
                         ::testing::Values(LatchStart{"OneWayViewport", false, false, true},
                                           LatchStart{"OneWayScrollBar", false, true, true},
                                           LatchStart{"BothWaysViewport", true, false, false},
                                           LatchStart{"BothWaysScrollBar", true, true, false}),
                         [](const ::testing::TestParamInfo<LatchStart>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

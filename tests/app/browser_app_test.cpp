// What a person sees of the project browser in the running application: it stands in the
// browser's place; its tool bar buttons switch the tiles; a fixture card renamed in place gives
// one "Set fixture name" step; a double click on a space's card fits the plan to that space.
#include "app/program_services.h"
#include "app/tovik_app.h"
#include "app_run.h"

#include "browser/browser.h"

#include "widgets/tovik_gui.h"
#include "widgets/tovik_plan_view.h"

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/tovik_app_engine.h"
#include "appengine/walkthrough/walkthrough_engine_services.h"
#include "appengine/walkthrough/walkthrough_executor.h"

#include "model/fixture.h"
#include "model/space.h"

#include "support/fit_in_view_requests.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include <QAction>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

void browserSettle()
{
    for (int round = 0; round < 10; ++round) {
        QCoreApplication::processEvents();
        QTest::qWait(5);
    }
}

// The running application on a new project, its tour finished.
struct BrowserRun
{
    BrowserRun()
    {
        EXPECT_TRUE(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("Browser.tsproj"));
        EXPECT_TRUE(AppRun::makeProjectFile(path));
        run = std::make_unique<AppRun>(QStringList{path});
        started = AppRun::waitUntil([&] {
            TovikApp& app = *run->app;
            return app.engine() && app.engine()->hasActiveProject() && app.project() &&
                   app.mainWindow() && app.mainWindow()->isVisible();
        });
        if (!started)
            return;
        if (WalkthroughExecutor* tour = engineWalkthroughExecutor(engine());
            tour && tour->isRunning())
            tour->finish();
        browser = dynamic_cast<Browser*>(run->app->mainWindow()->browser());
        browserSettle();
    }

    bool ready() const { return started && browser; }
    TovikAppEngine& engine() const { return *run->app->engine(); }
    int dbId() const { return run->app->project()->databaseId(); }

    template <class F> void edit(F&& change)
    {
        Archive::EditTransaction transaction(dbId());
        change();
        transaction.commit();
        browserSettle();
    }

    const ProgramServices services;
    QTemporaryDir folder;
    std::unique_ptr<AppRun> run;
    bool started = false;
    Browser* browser = nullptr;
};

TEST(BrowserApp, ToolBarButtonsSwitchTilesAndACardRenamedInPlaceIsOneStep)
{
    BrowserRun app;
    ASSERT_TRUE(app.ready()) << "the browser still shows its stand-in";
    Browser& browser = *app.browser;
    EXPECT_EQ(browser.objectName(), QStringLiteral("browser"));
    auto* toolBar = browser.findChild<QToolBar*>();
    ASSERT_NE(toolBar, nullptr);
    for (Browser::Tile tile : {Browser::ScenesTile, Browser::SpacesTile, Browser::FixturesTile}) {
        QWidget* button = toolBar->widgetForAction(browser.tileAction(tile));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(browser.currentTile(), tile);
    }

    app.edit([] {
        auto fixture = Archive::ObjectPtr<Fixture>::create();
        fixture->setUserId(UserObjectId(41, QStringLiteral("Spot")));
        Archive::ObjectId id = 300;
        Archive::addObject(2, id, fixture);
    });
    QAbstractItemView* fixtures = browser.tileView(Browser::FixturesTile);
    ASSERT_EQ(fixtures->editTriggers(), QAbstractItemView::SelectedClicked);
    const QModelIndex row = fixtures->model()->index(0, 0);
    ASSERT_TRUE(row.isValid());
    QUndoStack& stack = engineUndoManager(app.engine())->projectStack();
    const int steps = stack.count();
    fixtures->edit(row);
    auto* editor = fixtures->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Wash"));
    QTest::keyClick(editor, Qt::Key_Return);
    browserSettle();
    ASSERT_EQ(stack.count(), steps + 1);
    EXPECT_EQ(stack.text(stack.count() - 1), QStringLiteral("Set fixture name"));
    EXPECT_TRUE(fixtures->model()->index(0, 0).data().toString().contains("Wash"));
}

TEST(BrowserApp, ADoubleClickOnASpaceFitsThePlanToIt)
{
    BrowserRun app;
    ASSERT_TRUE(app.ready());
    app.edit([] {
        auto space = Archive::ObjectPtr<Space>::create();
        space->setOutline(QPolygonF(QRectF(0, 0, 40, 30)));
        space->setLocation(SpaceLocation(0, QPointF(10, 10)));
        space->setUserId(UserObjectId(2, QStringLiteral("Booth")));
        Archive::ObjectId id = 7;
        Archive::addObject(45, id, space);
    });
    Browser& browser = *app.browser;
    browser.tileAction(Browser::SpacesTile)->trigger();
    QAbstractItemView* spaces = browser.tileView(Browser::SpacesTile);
    QModelIndex booth;
    for (int row = 0; row < spaces->model()->rowCount(); ++row)
        if (spaces->model()->index(row, 0).data(257).toUInt() == 7u &&
            spaces->model()->index(row, 0).data(256).toInt() == 45)
            booth = spaces->model()->index(row, 0);
    ASSERT_TRUE(booth.isValid());
    TovikPlanView* plan = app.run->app->mainWindow()->planView();
    ASSERT_NE(plan, nullptr);
    FitRequests fits;
    plan->installEventFilter(&fits);
    const QPoint at = spaces->visualRect(booth).center();
    // A person's double click: a click, then the second press as a double click.
    QTest::mouseClick(spaces->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(spaces->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    browserSettle();
    plan->removeEventFilter(&fits);
    ASSERT_EQ(fits.rects.size(), 1u);
    // The space's outline with its pen.
    EXPECT_NEAR(fits.rects.front().width(), 40, 4);
    EXPECT_NEAR(fits.rects.front().height(), 30, 4);
}

} // namespace

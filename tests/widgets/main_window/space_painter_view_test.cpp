// What a person sees of the space painter in the running application: the Space card of the
// painter panel starts it, a drag with the mouse inside the project space on the plan view makes
// a new space item in the next colour of the space palette, clicks draw a triangle that the
// click on its first corner closes into another space, and Ctrl+Z takes that space away again.
#include "app_run.h"

#include "widgets/card_button.h"
#include "widgets/main_window_engine_services.h"
#include "widgets/painter_widget.h"
#include "widgets/style_engine_services.h"
#include "widgets/tovik_gui.h"
#include "widgets/tovik_plan_view.h"

#include "plan/plan_editor_engine_services.h"
#include "plan/plan_engine_services.h"
#include "plan/tovik_plan_scene.h"
#include "plan/tovik_plan_space_item.h"

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/canvas_engine_services.h"
#include "appengine/engine_service_factories.h"
#include "appengine/next_space_colour.h"
#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_state_machine.h"
#include "zelkor_widgets/state_action.h"

#include "model/space.h"

#include "archive/object_iterator.h"

#include <QAbstractState>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <set>

namespace {

bool inPainterState(TovikAppEngine& engine, const char* name)
{
    auto* state = engine.stateMachine().findChild<QAbstractState*>(QString::fromLatin1(name));
    return state && engine.stateMachine().configuration().contains(state);
}

std::set<Archive::ObjectId> spaceIds()
{
    std::set<Archive::ObjectId> ids;
    Archive::ObjectIterator<Space> it;
    while (it.next())
        ids.insert(it.id());
    return ids;
}

class SpacePainterView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerStyleEngineServices();
        registerSelectionEngineServices();
        registerUndoEngineServices();
        registerCanvasEngineServices();
        registerPlanEngineServices();
        registerPlanEditorEngineServices();
        registerMainWindowEngineService();
    }
    void TearDown() override { EngineServiceFactories::clearAll(); }

    // Opens the painter panel from its tool button and clicks the Space card, as a person does.
    static void startSpacePainter(TovikGui& window, TovikAppEngine& engine)
    {
        auto* button = window.findChild<QToolButton*>(QStringLiteral("painterToolButton"));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(AppRun::waitUntil(
            [&] { return button->isEnabled() && inPainterState(engine, "Select"); }, 10000));
        QTest::mouseClick(button, Qt::LeftButton);
        PainterWidget* panel = window.painterPanel();
        ASSERT_TRUE(AppRun::waitUntil([&] { return panel->isVisible(); }, 5000));
        CardButton* card = nullptr;
        for (CardButton* candidate : panel->findChildren<CardButton*>())
            if (candidate->defaultAction() == panel->spacesAction() && candidate->isVisible())
                card = candidate;
        ASSERT_NE(card, nullptr);
        QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
        ASSERT_TRUE(
            AppRun::waitUntil([&] { return inPainterState(engine, "SpacePainter"); }, 5000));
    }

    static void moveWithButton(QWidget* viewport, const QPoint& at)
    {
        // With its screen position: the drag threshold is measured on the screen.
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &move);
    }

    // The one space that the step added.
    static Archive::ObjectId addedSpace(const std::set<Archive::ObjectId>& before)
    {
        Archive::ObjectId added = Archive::INVALID_OBJECT;
        for (const Archive::ObjectId id : spaceIds())
            if (!before.count(id))
                added = id;
        return added;
    }
};

TEST_F(SpacePainterView, TheSpaceCardDrawsSpacesOnThePlanAndCtrlZTakesOneBack)
{
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    TovikGui* window = run.app->mainWindow();
    ASSERT_NE(window, nullptr);
    window->resize(1200, 900);
    ASSERT_TRUE(run.app->newProject());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    TovikAppEngine& engine = *run.app->engine();
    TovikPlanScene* scene = enginePlanScene(engine);
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->spaceItem(0), nullptr);
    TovikPlanView* view = window->planView();
    QWidget* viewport = view->viewport();
    const QRectF project = scene->spaceItem(0)->sceneBoundingRect();
    auto at = [&](double x, double y) {
        return view->mapFromScene(project.topLeft() +
                                  QPointF(project.width() * x, project.height() * y));
    };
    QUndoStack& stack = engineUndoManager(engine)->projectStack();

    // A drag inside the project space.
    ASSERT_NO_FATAL_FAILURE(startSpacePainter(*window, engine));
    int cursor = engine.nextSpaceColourIndex();
    const QColor rectangleColour = QColor::fromRgba(nextSpaceColour(cursor, 0));
    std::set<Archive::ObjectId> before = spaceIds();
    const int steps = stack.count();
    QTest::mouseMove(viewport, at(0.1, 0.1));
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, at(0.1, 0.1));
    moveWithButton(viewport, at(0.1, 0.1) + QPoint(20, 20));
    QCoreApplication::processEvents();
    moveWithButton(viewport, at(0.3, 0.3));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at(0.3, 0.3));
    ASSERT_TRUE(AppRun::waitUntil([&] { return stack.count() == steps + 1; }, 5000));
    EXPECT_EQ(stack.text(stack.count() - 1), QStringLiteral("Create Space"));
    const Archive::ObjectId rectangle = addedSpace(before);
    ASSERT_NE(rectangle, Archive::INVALID_OBJECT);
    ASSERT_NE(scene->spaceItem(rectangle), nullptr);
    EXPECT_EQ(scene->spaceItem(rectangle)->colour(), rectangleColour);
    EXPECT_TRUE(
        scene->spaceItem(rectangle)->sceneBoundingRect().contains(view->mapToScene(at(0.2, 0.2))));

    // A triangle of clicks, closed by a click on its first corner.
    ASSERT_TRUE(AppRun::waitUntil([&] { return inPainterState(engine, "SpaceEditActive"); }, 5000));
    QTest::keyClick(view, Qt::Key_Escape);
    ASSERT_NO_FATAL_FAILURE(startSpacePainter(*window, engine));
    before = spaceIds();
    for (const QPoint& corner : {at(0.6, 0.5), at(0.9, 0.5), at(0.75, 0.8), at(0.6, 0.5)}) {
        QTest::mouseMove(viewport, corner);
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, corner);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(AppRun::waitUntil([&] { return stack.count() == steps + 2; }, 5000));
    const Archive::ObjectId triangle = addedSpace(before);
    ASSERT_NE(triangle, Archive::INVALID_OBJECT);
    ASSERT_NE(scene->spaceItem(triangle), nullptr);
    // Three corners, the first repeated to close the outline.
    const std::vector<QPointF> outline = Archive::findObject<Space>(triangle)->getOutline();
    ASSERT_EQ(outline.size(), 4u);
    EXPECT_EQ(outline.front(), outline.back());
    EXPECT_EQ(stack.text(stack.count() - 1), QStringLiteral("Create Space"));

    // Ctrl+Z removes the triangle and leaves the rectangle.
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(AppRun::waitUntil(
        [&] { return stack.count() == steps + 2 && stack.index() == steps + 1; }, 5000));
    EXPECT_FALSE(Archive::findObject<Space>(triangle));
    EXPECT_EQ(scene->spaceItem(triangle), nullptr);
    EXPECT_NE(scene->spaceItem(rectangle), nullptr);
}

} // namespace

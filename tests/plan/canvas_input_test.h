// The canvas scene of the plan tests driven by input: mouse events sent to the scene as a view
// sends them (unaccepted, with screen positions for the drag threshold), keys, and the fixtures
// of a plan whose numbers differ from their ids. Items are found by their scene rectangles.
#pragma once

#include "fake_scene_editor.h"
#include "plan_scene_test.h"

#include "plan/tovik_plan_fixture_item.h"
#include "plan/tovik_plan_scene_item.h"
#include "plan/tovik_plan_space_item.h"
#include "plan/tovik_plan_station_item.h"

#include "appengine/flush_queued_calls.h"
#include "appengine/selection_engine_services.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_machine.h"

#include "zelkor_core/zelkor_state.h"

#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>

namespace TovikPlanSceneTest {

class CanvasInputTest : public PlanSceneTest
{
protected:
    void registerServices() override
    {
        PlanSceneTest::registerServices();
        registerFakeSceneEditor(sceneEditor);
    }

    TovikSelectionManager& selection() { return *engineSelectionManager(*engine); }

    // Fixtures A (number 3), B (1) and C (2): A and B in space 1, C in the root space, clear of
    // the scene and station discs (300 mm across); a second Static scene in space 1 below
    // scene 0. inSpace1 and inRoot are free points of those spaces.
    void buildCanvas()
    {
        buildProject();
        edit([this] {
            fixtureA = numbered(QStringLiteral("A"), 3);
            fixtureB = numbered(QStringLiteral("B"), 1);
            fixtureC = numbered(QStringLiteral("C"), 2);
            instanceA = addInstance(fixtureA, 1, QPointF(300, 20));
            instanceB = addInstance(fixtureB, 1, QPointF(380, 300));
            instanceC = addInstance(fixtureC, 0, QPointF(800, 700));
            addScene(2, Scene::Static, SpaceLocation(1, QPointF(60, 300)));
        });
        activateWatched();
        // The machine enters Select from its queue.
        flushQueuedCalls(&engine->stateMachine());
    }

    static Archive::ObjectId numbered(const QString& name, std::uint32_t number)
    {
        const Archive::ObjectId id = addFixture(name);
        Archive::ObjectPtr<Fixture>::edit(id)->setUserId(UserObjectId(number, name));
        return id;
    }

    static QPointF centreOf(const QGraphicsItem* item)
    {
        return item->sceneBoundingRect().center();
    }
    QPointF instanceAt(Archive::ObjectId id) { return centreOf(scene().fixtureItem(id)); }
    QPointF sceneAt(Archive::ObjectId id) { return centreOf(scene().sceneItem(id)); }

    // A mouse event as the view sends it; screen positions are the scene positions (so the drag
    // threshold counts scene pixels) shifted anew at each press, so that clicks in quick
    // succession stay single clicks unless a test asks for a double one.
    bool mouse(QEvent::Type type, const QPointF& at, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(at);
        event.setScreenPos(at.toPoint() + screenOffset);
        event.setButton(button);
        event.setButtons(buttons);
        event.setModifiers(modifiers);
        event.setButtonDownScenePos(Qt::LeftButton, pressedAt);
        event.setButtonDownScreenPos(Qt::LeftButton, pressedAt.toPoint() + screenOffset);
        event.setAccepted(false);
        QCoreApplication::sendEvent(&scene(), &event);
        return event.isAccepted();
    }
    bool press(const QPointF& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               Qt::MouseButton button = Qt::LeftButton)
    {
        pressedAt = at;
        screenOffset += QPoint(10, 0);
        return mouse(QEvent::GraphicsSceneMousePress, at, button, button, modifiers);
    }
    void moveTo(const QPointF& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        mouse(QEvent::GraphicsSceneMouseMove, at, Qt::NoButton, Qt::LeftButton, modifiers);
    }
    void release(const QPointF& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        mouse(QEvent::GraphicsSceneMouseRelease, at, Qt::LeftButton, Qt::NoButton, modifiers);
    }
    // The second press of a double click, at the same screen position as the last.
    void secondClick(const QPointF& at)
    {
        pressedAt = at;
        mouse(QEvent::GraphicsSceneMousePress, at, Qt::LeftButton, Qt::LeftButton);
        release(at);
    }
    void click(const QPointF& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        press(at, modifiers);
        release(at, modifiers);
    }
    bool key(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, code, modifiers);
        event.setAccepted(false);
        QCoreApplication::sendEvent(&scene(), &event);
        return event.isAccepted();
    }

    bitvector selected(Archive::ArrayId kind) { return selection().selection(kind); }
    std::vector<Archive::ObjectId> selectedIds(Archive::ArrayId kind)
    {
        std::vector<Archive::ObjectId> ids;
        const bitvector& bits = selection().selection(kind);
        for (auto id = bits.find_first(); id != bitvector::npos; id = bits.find_next(id))
            ids.push_back(Archive::ObjectId(id));
        return ids;
    }
    template <class Event> void post()
    {
        engine->stateMachine().postEvent(new Event);
        flushQueuedCalls(&engine->stateMachine());
    }

    const QPointF inSpace1{450, 250};
    const QPointF inRoot{900, 50};
    FakeSceneEditor* sceneEditor = nullptr;
    QPoint screenOffset;
    QPointF pressedAt;
    Archive::ObjectId fixtureA = 0, fixtureB = 0, fixtureC = 0;
    Archive::ObjectId instanceA = 0, instanceB = 0, instanceC = 0;
};

} // namespace TovikPlanSceneTest

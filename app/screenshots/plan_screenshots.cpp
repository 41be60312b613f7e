#include "plan_screenshots.h"

#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "property_models/panels/fixture_order_editor_context_widget.h"

#include "widgets/fixture_painter_access.h"
#include "widgets/scene_painter_access.h"
#include "widgets/selection_context_widget.h"
#include "widgets/station_painter_access.h"
#include "widgets/tovik_gui.h"
#include "widgets/tovik_plan_view.h"

#include "plan/array_creation_tool.h"
#include "plan/array_rotation_handle.h"
#include "plan/fixture_order_editor.h"
#include "plan/fixture_painter.h"
#include "plan/fixture_sampler_editor.h"
#include "plan/fixture_sampler_renderer.h"
#include "plan/plan_editor_engine_services.h"
#include "plan/plan_engine_services.h"
#include "plan/tovik_plan_fixture_item.h"
#include "plan/tovik_plan_scene.h"
#include "plan/tovik_plan_space_item.h"

#include "appengine/fixture_array_painter_state.h"
#include "appengine/fixture_sampler_editor_access.h"
#include "appengine/selection_engine_services.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/simulator_actions.h"
#include "appengine/space_meta_data.h"
#include "appengine/station_library.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_machine.h"
#include "appengine/usage_tracker.h"
#include "appengine/walkthrough/walkthrough_engine_services.h"
#include "appengine/walkthrough/walkthrough_executor.h"

#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"
#include "model/fixture_sampler.h"
#include "model/fixture_sampler_mapping.h"
#include "model/layout.h"
#include "model/pixel_matrix.h"
#include "model/programming/scene.h"
#include "model/space.h"
#include "model/station_model.h"
#include "model/touch_station.h"

#include "archive/const_object_ptr.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include "operations/fixture_sampler_operations.h"

#include "zelkor_widgets/plan_transform_controller.h"
#include "zelkor_widgets/popover_widget.h"
#include "zelkor_widgets/popover_widget_action.h"

#include <QToolBar>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QThread>
#include <QToolButton>

#include <cstdio>

namespace {

void settle(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

Archive::ObjectId addSpace(Archive::ObjectId parent, const QPointF& at, const QRectF& outline,
                           QRgb colour, const QString& name)
{
    auto space = Archive::ObjectPtr<Space>::create();
    space->setOutline(QPolygonF(outline));
    space->setLocation(SpaceLocation(parent, at));
    space->setColour(colour);
    space->setUserName(name);
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(45, id, space);
    return id;
}

Archive::ObjectId addInstance(Archive::ObjectId fixtureId, Archive::ObjectId spaceId,
                              const QPointF& at)
{
    FixtureInstanceSettings settings;
    settings.spaceId = spaceId;
    settings.width = 300;
    settings.height = 300;
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(4, id, Archive::ObjectPtr<FixtureInstance>::create(fixtureId, at, settings));
    return id;
}

// Two rooms in the root space, a stage inside the first; a row of each fixture type, scenes of
// the three types and a station.
// Answers the instances placed in the hall itself.
bitvector fillPlan(TovikAppEngine& engine, const QSize& canvas)
{
    Archive::EditTransaction transaction(0);
    const double w = canvas.width();
    const double h = canvas.height();
    const Archive::ObjectId hall =
        addSpace(0, QPointF(w * 0.05, h * 0.1), QRectF(0, 0, w * 0.55, h * 0.8), 0xFF2A7FD4,
                 QStringLiteral("Hall"));
    const Archive::ObjectId stage =
        addSpace(hall, QPointF(w * 0.05, h * 0.05), QRectF(0, 0, w * 0.3, h * 0.3), 0xFFE8A317,
                 QStringLiteral("Stage"));
    const Archive::ObjectId lobby =
        addSpace(0, QPointF(w * 0.65, h * 0.1), QRectF(0, 0, w * 0.3, h * 0.5), 0xFF3CB371,
                 QStringLiteral("Lobby"));
    bitvector hallInstances(4000);
    const std::uint32_t models = Archive::arraySlotCount(34);
    int row = 0;
    for (Archive::ObjectId modelId = 0; modelId < models && row < 3; ++modelId) {
        if (!Archive::findObject(34, modelId))
            continue;
        for (int column = 0; column < 4; ++column) {
            Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
            Archive::addObject(2, fixtureId, Archive::ObjectPtr<Fixture>::create());
            Archive::ObjectPtr<Fixture>::edit(fixtureId)->setModel(modelId);
            const Archive::ObjectId space = row == 0 ? stage : hall;
            const QPointF at = row == 0
                                   ? QPointF(w * 0.04 + column * w * 0.06, h * 0.12)
                                   : QPointF(w * 0.05 + column * w * 0.1, h * (0.2 + row * 0.2));
            const Archive::ObjectId instance = addInstance(fixtureId, space, at);
            if (space == hall)
                hallInstances.set(instance);
        }
        ++row;
    }
    for (std::uint8_t type : {Scene::Static, Scene::Dynamic, Scene::Timeline}) {
        auto scene = Archive::ObjectPtr<Scene>::create();
        scene->setType(type);
        scene->setLocation(SpaceLocation(lobby, QPointF(w * 0.05 + type * w * 0.09, h * 0.1)));
        scene->setUserName(Scene::typeName(type));
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(48, id, scene);
    }
    auto station = Archive::ObjectPtr<TouchStation>::create();
    if (const StationModel* model = engine.stationLibrary().entryAt(0))
        station->setModel(*model);
    station->setSpaceLocation(SpaceLocation(lobby, QPointF(w * 0.15, h * 0.35)));
    station->setUserName(QStringLiteral("Entrance"));
    Archive::ObjectId stationId = Archive::INVALID_OBJECT;
    Archive::addObject(50, stationId, station);
    transaction.commit();
    return hallInstances;
}

void sendMouse(QWidget* viewport, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, viewport->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// The plan was filled past the project operations: the usage records learn its instances and
// spaces, and the space order its nesting (the innermost space under a point).
void learnFilledPlan(TovikAppEngine& engine)
{
    {
        Archive::EditTransaction transaction(0);
        UsageTracker::activateProject();
        transaction.commit();
    }
    if (SpaceMetaData* spaces = engineSpaceMetaData(engine))
        spaces->rebuildOrder();
}

// properties-fixture.png: two of the hall's fixtures selected, the panel showing their form.
bool writeFixturePropertiesImage(TovikGui& window, TovikAppEngine& engine, const bitvector& hall,
                                 const QString& folder)
{
    TovikSelectionManager* selection = engineSelectionManager(engine);
    if (!selection)
        return false;
    bitvector instances(4000);
    bitvector fixtures(2000);
    for (auto id = hall.find_first(); id != bitvector::npos && instances.count() < 2;
         id = hall.find_next(id)) {
        const auto instance = Archive::ConstObjectPtr<FixtureInstance>::find(std::uint32_t(id));
        if (!instance)
            continue;
        instances.set(id);
        fixtures.set(instance->getFixtureId());
    }
    // The form shows the fixtures' space and placement once the usage records know them.
    learnFilledPlan(engine);
    selection->lock();
    selection->selectFixtures(fixtures, SelectionManager::ClearAndSelect);
    selection->selectFixtureInstances(instances, SelectionManager::Select);
    selection->unlock();
    settle(200);
    const bool ok = writeWindowImage(window, folder + QStringLiteral("/properties-fixture.png"));
    selection->clearSelection(2);
    settle(50);
    return ok;
}

// plan-selection.png: the hall's fixtures selected; plan-band.png: a rubber band
// half-way across the hall's lower fixtures, the button still held.
bool writeSelectionImages(TovikGui& window, TovikAppEngine& engine, const bitvector& hall,
                          const QSize& canvas, const QString& folder)
{
    TovikSelectionManager* selection = engineSelectionManager(engine);
    if (!selection)
        return false;
    selection->selectFixtureInstances(hall, 5);
    settle(200);
    bool ok = writeWindowImage(window, folder + QStringLiteral("/plan-selection.png"));
    selection->clearSelection(2);

    TovikPlanView* view = window.planView();
    QWidget* viewport = view->viewport();
    const double w = canvas.width();
    const double h = canvas.height();
    const QPoint from = view->mapFromScene(QPointF(w * 0.58, h * 0.85));
    const QPoint to = view->mapFromScene(QPointF(w * 0.2, h * 0.55));
    sendMouse(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 8; ++step)
        sendMouse(viewport, QEvent::MouseMove, from + (to - from) * step / 8, Qt::NoButton,
                  Qt::LeftButton);
    settle(200);
    ok = writeWindowImage(window, folder + QStringLiteral("/plan-band.png")) && ok;
    sendMouse(viewport, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    selection->clearSelection(2);
    settle(100);
    return ok;
}

// plan-filter.png: the canvas filter's popover open above its button.
bool writeFilterImage(TovikGui& window, const QString& folder)
{
    auto* button =
        window.findChild<QToolButton*>(QStringLiteral("planItemVisibilityMaskToolButton"));
    if (!button || !button->isEnabled()) {
        std::fprintf(stderr, "the canvas filter is not available\n");
        return false;
    }
    button->click();
    settle(300);
    const bool ok = writeWindowImage(window, folder + QStringLiteral("/plan-filter.png"));
    PopoverWidget::closeAllPopovers();
    settle(100);
    return ok;
}

// The lobby: the space made last, the one with the highest id.
TovikPlanSpaceItem* lobbyItem(TovikPlanScene& scene)
{
    TovikPlanSpaceItem* lobby = nullptr;
    for (TovikPlanSpaceItem* item : scene.spaceStore().allItems())
        if (!lobby || item->objectId() > lobby->objectId())
            lobby = item;
    return lobby;
}

// plan-space-handles.png: the lobby selected while space editing is on, its corner and edge
// handles shown; plan-corner-drag.png: its lower right corner dragged out, the button held.
bool writeOutlineImages(TovikGui& window, TovikAppEngine& engine, const QString& folder)
{
    TovikSelectionManager* selection = engineSelectionManager(engine);
    TovikPlanScene* scene = enginePlanScene(engine);
    if (!selection || !scene)
        return false;
    TovikPlanSpaceItem* lobby = lobbyItem(*scene);
    if (!lobby || lobby->polygon().size() < 4)
        return false;
    selection->selectSpace(lobby->objectId(), 5);
    engine.stateMachine().postEvent(new ActivateSpaceEditorEvent);
    settle(300);
    bool ok = writeWindowImage(window, folder + QStringLiteral("/plan-space-handles.png"));
    TovikPlanView* view = window.planView();
    QWidget* viewport = view->viewport();
    const QPoint from = view->mapFromScene(lobby->mapToScene(lobby->polygon()[2]));
    const QPoint to = from + QPoint(-30, 60);
    sendMouse(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 6; ++step)
        sendMouse(viewport, QEvent::MouseMove, from + (to - from) * step / 6, Qt::NoButton,
                  Qt::LeftButton);
    settle(200);
    ok = writeWindowImage(window, folder + QStringLiteral("/plan-corner-drag.png")) && ok;
    // Back where it started: the release pushes nothing.
    sendMouse(viewport, QEvent::MouseMove, from, Qt::NoButton, Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseButtonRelease, from, Qt::LeftButton, Qt::NoButton);
    engine.stateMachine().postEvent(new DeactivateSpaceEditorEvent);
    selection->clearSelection(45);
    settle(100);
    return ok;
}

// space-editor.png: the lobby selected while space editing is on, the pointer resting on its
// top edge a quarter along, where the insertion dot shows the new corner.
bool writeSpaceEditorImage(TovikGui& window, TovikAppEngine& engine, const QString& folder)
{
    TovikSelectionManager* selection = engineSelectionManager(engine);
    TovikPlanScene* scene = enginePlanScene(engine);
    TovikPlanView* view = window.planView();
    if (!selection || !scene || !view)
        return false;
    TovikPlanSpaceItem* lobby = lobbyItem(*scene);
    if (!lobby || lobby->polygon().size() < 2)
        return false;
    selection->selectSpace(lobby->objectId(), 5);
    engine.stateMachine().postEvent(new ActivateSpaceEditorEvent);
    settle(200);
    const QPolygonF outline = lobby->polygon();
    const QPointF onEdge = outline[0] + (outline[1] - outline[0]) * 0.25;
    const QPoint at = view->mapFromScene(lobby->mapToScene(onEdge));
    sendMouse(view->viewport(), QEvent::MouseMove, at + QPoint(0, 1), Qt::NoButton, Qt::NoButton);
    settle(200);
    const bool ok = writeWindowImage(window, folder + QStringLiteral("/space-editor.png"));
    sendMouse(view->viewport(), QEvent::MouseMove, QPoint(2, 2), Qt::NoButton, Qt::NoButton);
    engine.stateMachine().postEvent(new DeactivateSpaceEditorEvent);
    selection->clearSelection(45);
    settle(100);
    return ok;
}

// space-painter.png: a polygon half drawn in the lobby, its next segment crossing the first
// edge and so dotted in the error colour.
bool writeSpacePainterImage(TovikGui& window, TovikAppEngine& engine, const QString& folder)
{
    TovikPlanScene* scene = enginePlanScene(engine);
    TovikPlanView* view = window.planView();
    if (!scene || !view)
        return false;
    TovikPlanSpaceItem* lobby = lobbyItem(*scene);
    if (!lobby)
        return false;
    engine.stateMachine().postEvent(new ActivateSpacePainterEvent);
    settle(200);
    const QRectF box = lobby->sceneBoundingRect();
    const auto at = [&](double x, double y) {
        return view->mapFromScene(box.topLeft() + QPointF(box.width() * x, box.height() * y));
    };
    QWidget* viewport = view->viewport();
    for (const QPoint& corner : {at(0.2, 0.2), at(0.7, 0.25), at(0.6, 0.7)}) {
        sendMouse(viewport, QEvent::MouseMove, corner, Qt::NoButton, Qt::NoButton);
        sendMouse(viewport, QEvent::MouseButtonPress, corner, Qt::LeftButton, Qt::LeftButton);
        sendMouse(viewport, QEvent::MouseButtonRelease, corner, Qt::LeftButton, Qt::NoButton);
        settle(100);
    }
    sendMouse(viewport, QEvent::MouseMove, at(0.45, 0.1), Qt::NoButton, Qt::NoButton);
    settle(200);
    const bool ok = writeWindowImage(window, folder + QStringLiteral("/space-painter.png"));
    engine.stateMachine().postEvent(new ExitCurrentModeEvent);
    settle(100);
    engine.stateMachine().postEvent(new DeactivateSpacePainterEvent);
    settle(100);
    return ok;
}

// plan-order.png: the fixture order editor on the hall (its stage included), numbered as a
// snake from the top left, the last row moved on after a gap so that the path is dotted there.
// The editor is left by cancelling, so the project keeps its numbers. fixture-order.png: the
// order page with the topology popover open.
bool writeOrderImage(TovikGui& window, TovikAppEngine& engine, const bitvector& hall,
                     const QString& folder)
{
    FixtureOrderEditor* editor = engineFixtureOrderEditor(engine);
    TovikSelectionManager* selection = engineSelectionManager(engine);
    const auto first = hall.find_first();
    const auto instance = first == bitvector::npos
                              ? Archive::ConstObjectPtr<FixtureInstance>()
                              : Archive::findObject<FixtureInstance>(Archive::ObjectId(first));
    if (!editor || !selection || !instance)
        return false;
    learnFilledPlan(engine);
    selection->setActiveSpace(instance->getLocation().spaceId);
    engine.stateMachine().postEvent(new ActivateFixtureOrderEditorEvent);
    settle(200);
    editor->applyScanOrder(Zelkor::Edge(3), SnakeAlongRows, 1);
    const std::vector<int> steps = editor->usedOrderNumbers();
    if (!steps.empty()) {
        selection->selectFixtures(editor->fixturesWithOrder(steps.back()), 5);
        editor->setSelectionOrder(steps.back() + 3);
    }
    settle(200);
    bool ok = writeWindowImage(window, folder + QStringLiteral("/plan-order.png"));
    // fixture-order.png: the same with the order page and the topology popover open.
    if (auto* context = window.findChild<FixtureOrderEditorContextWidget*>()) {
        context->topologyAction()->showPopoverFrom(context->toolBar());
        settle(200);
        ok = writeWindowImage(window, folder + QStringLiteral("/fixture-order.png")) && ok;
        PopoverWidget::closeAllPopovers();
        settle(50);
    } else {
        std::fprintf(stderr, "no fixture order panel for fixture-order.png\n");
        ok = false;
    }
    engine.stateMachine().postEvent(new DeactivateFixtureOrderEditorEvent);
    selection->clearSelection(2);
    settle(100);
    return ok;
}

// fixture-painter.png: a fixture type of the hall being placed, its ghost over the lobby in the
// lobby's colour and the tool bar's "Adding" title.
bool writeFixturePainterImage(TovikGui& window, TovikAppEngine& engine, const bitvector& hall,
                              const QString& folder)
{
    FixturePainterAccess* painter = FixturePainterAccess::of(engine);
    TovikPlanScene* scene = enginePlanScene(engine);
    const auto first = hall.find_first();
    const auto instance = first == bitvector::npos
                              ? Archive::ConstObjectPtr<FixtureInstance>()
                              : Archive::findObject<FixtureInstance>(std::uint32_t(first));
    const auto fixture = instance ? Archive::findObject<Fixture>(instance->getFixtureId())
                                  : Archive::ConstObjectPtr<Fixture>();
    const auto model = fixture ? Archive::findObject<FixtureModel>(fixture->fixtureModelId())
                               : Archive::ConstObjectPtr<FixtureModel>();
    if (!painter || !scene || !model)
        return false;
    TovikPlanSpaceItem* lobby = lobbyItem(*scene);
    if (!lobby)
        return false;
    painter->paintModel(model->spec().key, false);
    settle(200);
    TovikPlanView* view = window.planView();
    const QPoint at = view->mapFromScene(lobby->sceneBoundingRect().center());
    sendMouse(view->viewport(), QEvent::MouseMove, at + QPoint(-4, 0), Qt::NoButton, Qt::NoButton);
    sendMouse(view->viewport(), QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    settle(200);
    const bool ok = writeWindowImage(window, folder + QStringLiteral("/fixture-painter.png"));
    engine.stateMachine().postEvent(new ExitPainterEvent);
    settle(100);
    return ok;
}

// scene-painter.png: a Static scene's ghost over the lobby in the lobby's colour and the tool
// bar's "Adding static scenes"; station-painter.png: the first station model's ghost there and
// its "Adding" title.
bool writeItemPainterImages(TovikGui& window, TovikAppEngine& engine, const QString& folder)
{
    ScenePainterAccess* scenes = ScenePainterAccess::of(engine);
    StationPainterAccess* stations = StationPainterAccess::of(engine);
    TovikPlanScene* scene = enginePlanScene(engine);
    const StationModel* model = engine.stationLibrary().entryAt(0);
    TovikPlanSpaceItem* lobby = scene ? lobbyItem(*scene) : nullptr;
    if (!scenes || !stations || !lobby || !model)
        return false;
    TovikPlanView* view = window.planView();
    const QPoint at = view->mapFromScene(lobby->sceneBoundingRect().center());
    const auto hover = [&] {
        settle(200);
        sendMouse(view->viewport(), QEvent::MouseMove, at + QPoint(-4, 0), Qt::NoButton,
                  Qt::NoButton);
        sendMouse(view->viewport(), QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        settle(200);
    };
    scenes->setSceneType(0);
    hover();
    bool ok = writeWindowImage(window, folder + QStringLiteral("/scene-painter.png"));
    scenes->setSceneType(ScenePainterAccess::noSceneType);
    stations->startPainting(model->id);
    hover();
    ok = writeWindowImage(window, folder + QStringLiteral("/station-painter.png")) && ok;
    stations->finish();
    settle(100);
    return ok;
}

// array-tool.png: a grid of the hall's fixture type laid out in the lobby and turned by its
// knob, with its dimension labels, numbering path and the array tool's side panel.
bool writeArrayToolImage(TovikGui& window, TovikAppEngine& engine, const bitvector& hall,
                         const QString& folder)
{
    FixturePainterAccess* painter = FixturePainterAccess::of(engine);
    TovikPlanScene* scene = enginePlanScene(engine);
    const auto first = hall.find_first();
    const auto instance = first == bitvector::npos
                              ? Archive::ConstObjectPtr<FixtureInstance>()
                              : Archive::findObject<FixtureInstance>(std::uint32_t(first));
    const auto fixture = instance ? Archive::findObject<Fixture>(instance->getFixtureId())
                                  : Archive::ConstObjectPtr<Fixture>();
    const auto model = fixture ? Archive::findObject<FixtureModel>(fixture->fixtureModelId())
                               : Archive::ConstObjectPtr<FixtureModel>();
    TovikPlanSpaceItem* lobby = scene ? lobbyItem(*scene) : nullptr;
    if (!painter || !model || !lobby)
        return false;
    painter->paintModel(model->spec().key, false);
    settle(200);
    TovikPlanView* view = window.planView();
    QWidget* viewport = view->viewport();
    const QRectF room = lobby->sceneBoundingRect();
    // The lobby large enough to read the labels and the numbering path.
    view->fitInView(room, Qt::KeepAspectRatio);
    settle(200);
    const QPoint from =
        view->mapFromScene(room.topLeft() + QPointF(room.width() * 0.2, room.height() * 0.25));
    const QPoint to = from + QPoint(view->width() / 9, view->height() / 8);
    sendMouse(viewport, QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    sendMouse(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // The state the drag enters arrives between the moves, as in a person's drag.
    for (int step = 1; step <= 6; ++step) {
        sendMouse(viewport, QEvent::MouseMove, from + (to - from) * step / 6, Qt::NoButton,
                  Qt::LeftButton);
        settle(30);
    }
    sendMouse(viewport, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    settle(200);
    // The knob, turned a little to the right.
    ArrayCreationTool& tool = scene->arrayTool();
    const QPointF centre = tool.rotationHandle().centre();
    const QPoint knob =
        view->mapFromScene(tool.rotationHandle().knobCircle().boundingRect().center());
    const QPoint turned = view->mapFromScene(centre) + QPoint(60, -100);
    sendMouse(viewport, QEvent::MouseMove, knob, Qt::NoButton, Qt::NoButton);
    sendMouse(viewport, QEvent::MouseButtonPress, knob, Qt::LeftButton, Qt::LeftButton);
    settle(30);
    sendMouse(viewport, QEvent::MouseMove, (knob + turned) / 2, Qt::NoButton, Qt::LeftButton);
    settle(30);
    sendMouse(viewport, QEvent::MouseMove, turned, Qt::NoButton, Qt::LeftButton);
    settle(30);
    sendMouse(viewport, QEvent::MouseButtonRelease, turned, Qt::LeftButton, Qt::NoButton);
    sendMouse(viewport, QEvent::MouseMove, view->mapFromScene(centre), Qt::NoButton, Qt::NoButton);
    settle(300);
    const bool ok = writeWindowImage(window, folder + QStringLiteral("/array-tool.png"));
    if (FixtureArrayPainterState* state = engine.stateMachine().fixtureArrayPainter())
        state->cancelAction()->trigger();
    settle(100);
    engine.stateMachine().postEvent(new ExitPainterEvent);
    view->zoomToFitAction()->trigger();
    settle(100);
    return ok;
}

// pixel-grid.png: the hall's pixel grid (4 x 6 over its fixtures) being edited, the plan dimmed
// around it, the pointer resting on its right edge with the resize glyph.
bool writePixelGridImage(TovikGui& window, TovikAppEngine& engine, const bitvector& hall,
                         const QString& folder)
{
    TovikSelectionManager* selection = engineSelectionManager(engine);
    FixtureSamplerEditorAccess* access = FixtureSamplerEditorAccess::of(engine);
    auto* editor = dynamic_cast<FixtureSamplerEditor*>(access);
    const auto first = hall.find_first();
    const auto instance = first == bitvector::npos
                              ? Archive::ConstObjectPtr<FixtureInstance>()
                              : Archive::findObject<FixtureInstance>(std::uint32_t(first));
    if (!selection || !editor || !instance)
        return false;
    const std::uint32_t hallId = instance->getSpaceId();
    {
        Archive::EditTransaction transaction(0);
        Archive::ObjectId matrix = Archive::INVALID_OBJECT;
        Archive::addObject(8, matrix, Archive::ObjectPtr<PixelMatrix>::create());
        PendaxOperations::createFixtureSampler(matrix);
        Archive::ObjectPtr<Space>::edit(hallId)->setPixelMatrixId(matrix);
        UsageTracker::setPixelMatrixOwner(matrix, SamplerOwner{45, hallId});
        Archive::editObject<FixtureSampler>(matrix)->setGrid(4, 6);
        FixtureSamplerMapping::Changes discarded;
        FixtureSamplerMapping::updateSampler(matrix, discarded);
        transaction.commit();
    }
    selection->selectSpace(hallId, 5);
    settle(200);
    editor->editPixelGridAction()->trigger();
    settle(300);
    const FixtureSamplerRenderer& renderer = editor->renderer();
    const QRectF local = renderer.localRect();
    const QPointF edge = renderer.gridTransform().map(QPointF(local.right(), local.center().y()));
    TovikPlanView* view = window.planView();
    const QPoint at = view->mapFromScene(edge);
    sendMouse(view->viewport(), QEvent::MouseMove, at + QPoint(-30, 0), Qt::NoButton, Qt::NoButton);
    sendMouse(view->viewport(), QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    settle(300);
    const bool ok = writeWindowImage(window, folder + QStringLiteral("/pixel-grid.png"));
    editor->cancelAction()->trigger();
    settle(200);
    selection->clearSelection(45);
    settle(100);
    return ok;
}

// fixture-move.png: two of the hall's fixtures dragged within the hall, their ghosts at the
// pointer, the fixtures themselves dimmed and the tool bar's "Move fixtures".
bool writeFixtureMoveImage(TovikGui& window, TovikAppEngine& engine, const bitvector& hall,
                           const QString& folder)
{
    FixturePainter* painter = engineFixturePainter(engine);
    TovikPlanScene* scene = enginePlanScene(engine);
    TovikSelectionManager* selection = engineSelectionManager(engine);
    const auto first = hall.find_first();
    const auto second = first == bitvector::npos ? first : hall.find_next(first);
    if (!painter || !scene || !selection || second == bitvector::npos)
        return false;
    TovikPlanFixtureItem* pressed = scene->fixtureItem(Archive::ObjectId(first));
    if (!pressed)
        return false;
    bitvector dragged(4000);
    dragged.set(first);
    dragged.set(second);
    selection->selectFixtureInstances(dragged, 5);
    settle(100);
    // The press on the first fixture and a drag of it down and to the right, as the canvas
    // hands its drag to the painter.
    const QPointF press = pressed->scenePos();
    painter->startFromCanvas(press);
    const QSizeF size = scene->sceneRect().size();
    painter->trackPointer(press + QPointF(size.width() * 0.04, size.height() * 0.08),
                          Qt::ShiftModifier);
    settle(200);
    const bool ok = writeWindowImage(window, folder + QStringLiteral("/fixture-move.png"));
    painter->finish();
    selection->clearSelection(4);
    settle(100);
    return ok;
}

} // namespace

bool writePlanImages(TovikApp& app, const QString& folder)
{
    TovikGui* window = app.mainWindow();
    TovikAppEngine* engine = app.engine();
    if (!window || !engine || !app.isProjectOpen() || !window->planView()) {
        std::fprintf(stderr, "no project is open for the plan images\n");
        return false;
    }
    const auto layout = Archive::findObject<Layout>(0);
    if (!layout) {
        std::fprintf(stderr, "the project has no plan\n");
        return false;
    }
    // A new project starts the tour by itself: the plan is shown without its bubble.
    if (WalkthroughExecutor* executor = engineWalkthroughExecutor(*engine);
        executor && executor->isRunning())
        executor->finish();
    const bitvector hall = fillPlan(*engine, layout->getSize());
    settle(200);
    TovikPlanView* view = window->planView();
    view->zoomToFitAction()->trigger();
    settle(200);
    bool ok = writeWindowImage(*window, folder + QStringLiteral("/plan-fitted.png"));
    view->transformController()->setZoomLevel(100.0);
    settle(200);
    ok = writeWindowImage(*window, folder + QStringLiteral("/plan-100.png")) && ok;
    view->zoomToFitAction()->trigger();
    engine->stateMachine().postEvent(new ActivateProjectSimulationEvent);
    settle(500);
    ok = writeWindowImage(*window, folder + QStringLiteral("/plan-simulation.png")) && ok;
    // The context tab bar with the simulation's Play, Pause, Forward and Stop.
    if (auto* context = window->findChild<SelectionContextWidget*>()) {
        const QString path = folder + QStringLiteral("/context-tabs-simulation.png");
        const bool saved = context->grab().save(path);
        std::fprintf(stderr, "%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
        ok = saved && ok;
        // Playing, Pause takes Play's place.
        if (SimulationController* simulation = engine->simulationController()) {
            simulation->actions().action(SimulatorActions::Play)->trigger();
            settle(300);
            const QString playing = folder + QStringLiteral("/context-tabs-simulation-playing.png");
            const bool written = context->grab().save(playing);
            std::fprintf(stderr, "%s %s\n", written ? "wrote" : "could not write",
                         qPrintable(playing));
            ok = written && ok;
            simulation->actions().action(SimulatorActions::Pause)->trigger();
            settle(100);
        }
    }
    engine->stateMachine().postEvent(new DeactivateProjectSimulationEvent);
    settle(200);
    ok = writeSelectionImages(*window, *engine, hall, layout->getSize(), folder) && ok;
    ok = writeFixturePropertiesImage(*window, *engine, hall, folder) && ok;
    ok = writeFilterImage(*window, folder) && ok;
    ok = writeOutlineImages(*window, *engine, folder) && ok;
    ok = writeOrderImage(*window, *engine, hall, folder) && ok;
    ok = writeSpacePainterImage(*window, *engine, folder) && ok;
    ok = writeSpaceEditorImage(*window, *engine, folder) && ok;
    ok = writeFixturePainterImage(*window, *engine, hall, folder) && ok;
    ok = writeItemPainterImages(*window, *engine, folder) && ok;
    ok = writePixelGridImage(*window, *engine, hall, folder) && ok;
    ok = writeArrayToolImage(*window, *engine, hall, folder) && ok;
    ok = writeFixtureMoveImage(*window, *engine, hall, folder) && ok;
    return ok;
}

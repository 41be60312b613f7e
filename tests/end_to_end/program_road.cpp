#include "program_road.h"

#include "widgets/control_context_widget.h"
#include "widgets/tags_view.h"

#include "support/mouse_move.h"

#include "patch/patch_engine_services.h"
#include "patch/patch_model.h"
#include "patch/patch_view.h"

#include "plan/feedback_element.h"
#include "plan/fixture_painter.h"
#include "plan/plan_editor_engine_services.h"
#include "plan/plan_engine_services.h"
#include "plan/plan_feedback.h"
#include "plan/plan_fixture_renderer.h"
#include "plan/tovik_plan_fixture_item.h"
#include "plan/tovik_plan_scene.h"
#include "plan/tovik_plan_space_item.h"

#include "widgets/engine_context_menu_host.h"
#include "widgets/fixture_library_view.h"
#include "widgets/fixture_library_widget.h"
#include "widgets/painter_widget.h"
#include "widgets/scene/scene_editor.h"
#include "widgets/scene/scene_editor_engine_services.h"
#include "widgets/scene/timeline/timeline_element_painter.h"
#include "widgets/scene/timeline/timeline_engine_services.h"
#include "widgets/scene/timeline/tovik_timeline_el_editor.h"
#include "widgets/scene/timeline/tovik_timeline_row_model.h"
#include "widgets/scene_library_view.h"
#include "widgets/scene_library_widget.h"
#include "widgets/tovik_gui.h"
#include "widgets/tovik_plan_view.h"
#include "widgets/tovik_tab_widget.h"
#include "widgets/util/timed_drag.h"

#include "commands/add_universe_command.h"
#include "editor/icmy_editor.h"

#include "commands/create_scene_command.h"
#include "commands/create_space_command.h"
#include "commands/patch_fixtures_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "programming/presets/tovik_preset_library.h"

#include "build/build_task.h"

#include "appengine/scene_editor_state.h"
#include "appengine/scene_painter_state.h"
#include "appengine/selection_engine_services.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/tovik_state_machine.h"
#include "appengine/walkthrough/walkthrough_engine_services.h"
#include "appengine/walkthrough/walkthrough_executor.h"

#include "components/lx_engine/playback/output_channel.h"
#include "components/lx_engine/playback/playback_api.h"

#include "appengine/usage_tracker.h"
#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"
#include "model/patch_record_container.h"
#include "model/programming/scene.h"
#include "model/space.h"
#include "model/universe.h"
#include "model/universe_address.h"

#include "zelkor_core/app/archive_project.h"

#include "zelkor_widgets/popover_widget.h"

#include "archive/const_object_ptr.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QTabBar>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace EndToEnd {

Qt::DropAction dropOnPatchCell(PatchView& view, int channel, const QMimeData* data,
                               Qt::DropActions actions)
{
    QWidget* grid = view.viewport();
    const QPoint cell = view.rectForChannel(channel).center();
    QDragEnterEvent enter(cell, actions, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid, &enter);
    QDragMoveEvent move(cell, actions, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid, &move);
    QDropEvent drop(cell, actions, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid, &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

PatchView* patchViewOf(TovikGui& window)
{
    for (auto* area : window.findChildren<QAbstractScrollArea*>())
        if (auto* view = dynamic_cast<PatchView*>(area))
            return view;
    return nullptr;
}

bool showUniverseOnPatchTab(AppRun& run, PatchView& view, std::uint32_t universe)
{
    auto* tabs = run.app->mainWindow()->findChild<TovikTabWidget*>(
        QStringLiteral("selectionContextTabWidget"));
    QWidget* page = &view;
    while (page && tabs && tabs->indexOf(page) < 0)
        page = page->parentWidget();
    if (!page || !tabs)
        return false;
    tabs->setCurrentWidget(page);
    settle();
    TovikAppEngine& engine = *run.app->engine();
    engineSelectionManager(engine)->selectUniverse(universe, 5);
    return AppRun::waitUntil([&] { return enginePatchModel(engine)->universeId() == universe; },
                             10000);
}

std::uint32_t dropLibraryCard(TovikAppEngine& engine, PatchView& view, const FixtureModelKey& key,
                              int channel)
{
    FixturePainter* painter = engineFixturePainter(engine);
    PatchModel* model = enginePatchModel(engine);
    const std::size_t before = model->entries().size();
    TimedDragHooks hooks;
    hooks.exec = [&](QDrag& drag, Qt::DropActions actions) {
        settle(200);
        return dropOnPatchCell(view, channel, drag.mimeData(), actions);
    };
    painter->setTimedDragHooks(hooks);
    painter->startDragFromLibrary(key, &view);
    const bool made = AppRun::waitUntil([&] { return model->entries().size() > before; }, 10000);
    painter->setTimedDragHooks(TimedDragHooks());
    // What the drop's end posted runs before the user's next gesture, as the event loop runs it.
    settle();
    if (!made)
        return Archive::INVALID_OBJECT;
    for (const PatchModel::Entry& entry : model->entries())
        if (entry.address == channel)
            return entry.fixtureId;
    return Archive::INVALID_OBJECT;
}

FixtureModelKey rgbType()
{
    return FixtureModelKey(0, 13, 0);
}

FixtureModelKey dimmerType()
{
    return FixtureModelKey(0, 5, 0);
}

void settle(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

bool projectShown(const AppRun& run)
{
    return run.hasOpenProject() && run.app->mainWindow() && run.app->mainWindow()->isVisible();
}

bool hasSpace(const AppRun& run, std::uint32_t spaceId)
{
    return run.app->project() &&
           Archive::ConstObjectPtr<Space>::find(spaceId, run.app->project()->databaseId());
}

QStringList workingFolders()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DataLocation) +
                QStringLiteral("/projects"))
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// "Static Scene" clicked on the painter panel's Scenes page, the pop-up closed: the scene
// painter is on; whether it came.
bool armStaticSceneTile(TovikGui& window, TovikAppEngine& engine)
{
    window.addPopoverAction()->showPopover();
    settle(50);
    PainterWidget* panel = window.painterPanel();
    panel->scenesAction()->trigger();
    settle(50);
    SceneLibraryView* tiles = panel->sceneLibrary()->view();
    const QModelIndex tile = tiles->model()->index(0, 0);
    if (tile.data().toString() != QLatin1String("Static Scene"))
        return false;
    QTest::mouseClick(tiles->viewport(), Qt::LeftButton, Qt::NoModifier,
                      tiles->visualRect(tile).center());
    PopoverWidget::closeAllPopovers();
    settle(50);
    return AppRun::waitUntil([&] { return engine.stateMachine().scenePainter()->active(); });
}

void endWalkthrough(TovikAppEngine& engine)
{
    // The activation posts the tour's start behind the state machine's entry into Select, so
    // right after newProject returns neither has run: deliver both, then end what started.
    QCoreApplication::sendPostedEvents();
    if (WalkthroughExecutor* tour = engineWalkthroughExecutor(engine); tour && tour->isRunning())
        tour->finish();
}

bool openNewProject(AppRun& run)
{
    if (!run.waitForLaunch() || !run.app->newProject())
        return false;
    if (!AppRun::waitUntil([&] { return projectShown(run); }))
        return false;
    endWalkthrough(*run.app->engine());
    return true;
}

bool openRecentShown(AppRun& run, const QString& path)
{
    if (!run.app->openRecentProject(path))
        return false;
    if (!AppRun::waitUntil([&] { return projectShown(run); }))
        return false;
    endWalkthrough(*run.app->engine());
    return true;
}

bool waitForBuilds()
{
    return AppRun::waitUntil([] { return BuildTask::pendingCount() == 0; });
}

namespace {

QTabBar* contextTabBar(TovikGui& window)
{
    auto* tabs = window.findChild<TovikTabWidget*>(QStringLiteral("selectionContextTabWidget"));
    return tabs ? tabs->findChild<QTabBar*>() : nullptr;
}

} // namespace

QString currentContextTab(TovikGui& window)
{
    QTabBar* bar = contextTabBar(window);
    return bar ? bar->tabText(bar->currentIndex()) : QString();
}

void clickContextTab(TovikGui& window, const QString& name)
{
    QTabBar* bar = contextTabBar(window);
    for (int i = 0; bar && i < bar->count(); ++i)
        if (bar->tabText(i) == name)
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
    settle(50);
}

TagsView* controlTagList(TovikGui& window)
{
    clickContextTab(window, QStringLiteral("Control"));
    auto* control = window.findChild<ControlContextWidget*>();
    return control ? control->tagSimulation()->findChild<TagsView*>() : nullptr;
}

void clickPlan(TovikGui& window, const QPointF& point)
{
    TovikPlanView* view = window.planView();
    QWidget* viewport = view->viewport();
    const QPoint at = view->mapFromScene(point);
    moveMouse(viewport, at + QPoint(-6, 0));
    moveMouse(viewport, at);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    settle(50);
}

void sendPlanMouse(QWidget* viewport, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
                   Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, viewport->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

PlanDrag dragInSpace(TovikGui& window, TovikAppEngine& engine, std::uint32_t spaceId)
{
    TovikPlanView* view = window.planView();
    QWidget* viewport = view->viewport();
    const QRectF area = enginePlanScene(engine)->spaceItem(spaceId)->sceneBoundingRect();
    view->centerOn(area.center());
    settle(50);
    const QPoint press = view->mapFromScene(area.topLeft() + QPointF(400, 400));
    const QPoint release = press + QPoint(150, 75);
    sendPlanMouse(viewport, QEvent::MouseMove, press, Qt::NoButton, Qt::NoButton);
    settle(50);
    sendPlanMouse(viewport, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 5; ++step) {
        sendPlanMouse(viewport, QEvent::MouseMove, press + (release - press) * step / 5,
                      Qt::NoButton, Qt::LeftButton);
        settle(20);
    }
    sendPlanMouse(viewport, QEvent::MouseButtonRelease, release, Qt::LeftButton, Qt::NoButton);
    settle(100);
    return {press, release};
}

void armFirstFixtureTile(TovikGui& window)
{
    PainterWidget* panel = window.painterPanel();
    if (!panel)
        return;
    FixtureLibraryView* tiles = panel->fixtureLibrary()->view();
    if (!AppRun::waitUntil([&] { return tiles->model()->rowCount() >= 1; }, 3000))
        return;
    QTest::mouseClick(tiles->viewport(), Qt::LeftButton, Qt::NoModifier,
                      tiles->visualRect(tiles->model()->index(0, 0)).center());
    PopoverWidget::closeAllPopovers();
    settle();
}

PainterWidget* openPainterFixturesPage(TovikGui& window)
{
    window.addPopoverAction()->showPopover();
    settle();
    PainterWidget* panel = window.painterPanel();
    if (!panel)
        return nullptr;
    panel->fixturesAction()->trigger();
    settle();
    return panel;
}

ProgramRoad::ProgramRoad(AppRun& run) : m_run(run) {}

TovikAppEngine& ProgramRoad::engine() const
{
    return *m_run.app->engine();
}

int ProgramRoad::dbId() const
{
    return m_run.app->project()->databaseId();
}

TovikUndoManager& ProgramRoad::undo() const
{
    return *engineUndoManager(engine());
}

std::uint32_t ProgramRoad::createSpace()
{
    auto command = std::make_unique<CreateSpaceCommand>(
        0, QPointF(3000, 3000), QPolygonF(QRectF(-2000, -1500, 4000, 3000)), engine());
    CreateSpaceCommand* created = command.get();
    if (!undo().push(command))
        return Archive::INVALID_OBJECT;
    settle();
    return created->createdSpace();
}

std::vector<std::uint32_t> ProgramRoad::placeFixtures(std::uint32_t spaceId,
                                                      const FixtureModelKey& type, int count)
{
    FixturePainter* painter = engineFixturePainter(engine());
    TovikPlanScene* scene = enginePlanScene(engine());
    TovikPlanView* view = m_run.app->mainWindow()->planView();
    if (!painter || !scene || !view || !scene->spaceItem(spaceId))
        return {};
    view->zoomToFitAction()->trigger();
    settle();
    // The type armed as a click in the painter panel arms it; each click in the space places one.
    painter->startFromLibrary(type);
    settle();
    QWidget* viewport = view->viewport();
    const QRectF area = scene->spaceItem(spaceId)->sceneBoundingRect();
    for (int i = 0; i < count; ++i) {
        const QPointF point(area.left() + area.width() * (i + 1) / (count + 1), area.center().y());
        const QPoint at = view->mapFromScene(point);
        moveMouse(viewport, at + QPoint(-6, 0));
        moveMouse(viewport, at);
        QCoreApplication::processEvents();
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
        settle(20);
        painter->commit();
    }
    painter->finish();
    settle();
    std::vector<std::uint32_t> fixtures;
    for (Archive::ObjectIterator<FixtureInstance> instances(dbId()); instances.next();)
        if (instances.get()->getSpaceId() == spaceId)
            fixtures.push_back(instances.get()->getFixtureId());
    std::sort(fixtures.begin(), fixtures.end());
    fixtures.erase(std::unique(fixtures.begin(), fixtures.end()), fixtures.end());
    return fixtures;
}

std::uint32_t ProgramRoad::patchFixtures(const std::vector<std::uint32_t>& fixtures,
                                         int channelsEach)
{
    // The new project's first DMX universe, or a new one.
    std::uint32_t universe = Archive::INVALID_OBJECT;
    const UniverseAddress first(OutputDriverType::Dmx, 1);
    for (Archive::ObjectIterator<Universe> universes(dbId()); universes.next();)
        if (universes.get()->address() == first)
            universe = universes.id();
    if (universe == Archive::INVALID_OBJECT) {
        auto add =
            std::make_unique<AddUniverseCommand>(engine(), std::vector<UniverseAddress>{first});
        AddUniverseCommand* universes = add.get();
        if (!undo().push(add) || universes->createdUniverses().empty())
            return Archive::INVALID_OBJECT;
        universe = universes->createdUniverses().front();
    }
    // Start channels are counted from 0 in the records (the Patch tab shows them from 1).
    PatchRecordContainer records;
    int start = 0;
    for (const std::uint32_t fixture : fixtures) {
        records.addFixturePatch(fixture, 0, universe, start);
        start += channelsEach;
    }
    auto patch = std::make_unique<PatchFixturesCommand>(records, PatchRecordContainer(), engine(),
                                                        PatchFixturesCommand::PatchedCallback());
    if (!undo().push(patch))
        return Archive::INVALID_OBJECT;
    settle();
    return universe;
}

std::uint32_t ProgramRoad::createScene(std::uint8_t kind, std::uint32_t spaceId)
{
    auto command = std::make_unique<CreateSceneCommand>(
        kind, SpaceLocation(spaceId, QPointF(0, 1000)), true, engine());
    CreateSceneCommand* created = command.get();
    if (!undo().push(command))
        return Archive::INVALID_OBJECT;
    const std::uint32_t sceneId = created->createdScene();
    SceneEditor* editor = engineSceneEditor(engine());
    SceneEditorState* editing = engine().stateMachine().sceneEditor();
    if (!AppRun::waitUntil(
            [&] { return editor->currentSceneId() == int(sceneId) && editing->active(); }))
        return Archive::INVALID_OBJECT;
    return sceneId;
}

std::vector<std::uint32_t> ProgramRoad::openSpaceWithFixtures(const FixtureModelKey& type,
                                                              int count, std::uint32_t& space)
{
    space = Archive::INVALID_OBJECT;
    if (!openNewProject(m_run))
        return {};
    space = createSpace();
    return placeFixtures(space, type, count);
}

std::uint32_t ProgramRoad::createTimelineScene(std::uint32_t spaceId)
{
    return createScene(Scene::Timeline, spaceId);
}

std::uint32_t ProgramRoad::editStaticScene(std::uint32_t spaceId, const RGBData& colour)
{
    const std::uint32_t sceneId = createScene(Scene::Static, spaceId);
    if (sceneId == Archive::INVALID_OBJECT)
        return sceneId;
    engineSceneEditor(engine())->icmyEditor().setColour(colour);
    settle();
    return sceneId;
}

bool ProgramRoad::placePreset(const QString& templateName, std::int64_t at)
{
    TimelineElementPainter* painter = engineTimelineElementPainter(engine());
    SceneEditor* editor = engineSceneEditor(engine());
    const TovikPresetLibrary& library = engine().presetLibrary();
    std::optional<PresetTemplates::PresetTemplateId> chosen;
    for (const auto& entry : library.entries())
        if (entry.name() == templateName)
            chosen = library.indexOfTemplate(entry.uuid);
    if (!painter || !editor || !chosen)
        return false;
    const std::uint32_t before = editor->rowModel().getElementCount();
    painter->addPresetAction()->trigger();
    if (!AppRun::waitUntil([&] { return painter->isActive(); }, 10000))
        return false;
    painter->setPresetTemplateId(*chosen);
    for (const auto row : editor->rowModel().rows()) {
        if (!painter->canPlace(row))
            continue;
        painter->setRow(row);
        painter->placeAt(at, 0.1);
        break;
    }
    settle();
    return editor->rowModel().getElementCount() == before + 1;
}

bool ProgramRoad::commitEdit()
{
    SceneEditorState* editing = engine().stateMachine().sceneEditor();
    editing->commitAction()->trigger();
    return AppRun::waitUntil([&] { return !editing->active(); }, 20000);
}

void ProgramRoad::playInProjectSimulation(std::uint32_t sceneId)
{
    SimulationController* simulation = engine().simulationController();
    if (!simulation)
        return;
    simulation->actions().action(SimulatorActions::Play)->trigger();
    settle();
    EngineContextMenuHost(engine()).startScene(int(sceneId));
}

std::vector<QColor> ProgramRoad::planColours(const std::vector<std::uint32_t>& fixtures) const
{
    std::vector<QColor> colours;
    PlanFeedback* feedback = enginePlanFeedback(engine());
    TovikPlanScene* scene = enginePlanScene(engine());
    for (const std::uint32_t id : fixtures) {
        QColor shown;
        for (Archive::ObjectIterator<FixtureInstance> instances(dbId()); instances.next();) {
            if (instances.get()->getFixtureId() != id)
                continue;
            // An item that does not draw the live feedback shows none.
            const TovikPlanFixtureItem* item = scene ? scene->fixtureItem(instances.id()) : nullptr;
            const auto fixture = Archive::ConstObjectPtr<Fixture>::find(id, dbId());
            if (!item || !item->renderer() || !item->renderer()->isFeedbackEnabled() || !fixture ||
                fixture->elementIds().empty() || !feedback)
                break;
            if (FeedbackElement* element = feedback->element(fixture->elementIds().front())) {
                ElementFeedbackColour colour;
                colour.update(*element);
                shown = colour.displayColour;
            }
            break;
        }
        colours.push_back(shown);
    }
    return colours;
}

std::vector<int> ProgramRoad::universeChannels(std::uint32_t universeId) const
{
    std::vector<OutputChannel> channels;
    int count = 0;
    if (!PlaybackAPI::getUniverseChannels(std::int32_t(universeId), channels, count))
        return {};
    std::vector<int> values;
    for (const OutputChannel& channel : channels)
        values.push_back(int(channel.outputValue()));
    return values;
}

namespace {

// A sixth of full saturation and of full value: below that a hue is noise.
constexpr int leastHued = 42;

bool hasHue(const QColor& colour)
{
    return colour.isValid() && colour.hsvSaturation() >= leastHued && colour.value() >= leastHued;
}

int hueDistance(int a, int b)
{
    const int distance = std::abs(a - b) % 360;
    return std::min(distance, 360 - distance);
}

} // namespace

bool showsHuesApartWithin(const std::function<std::vector<QColor>()>& read, int degrees,
                          int milliseconds)
{
    std::vector<int> hues;
    return AppRun::waitUntil(
        [&] {
            for (const QColor& colour : read()) {
                if (!hasHue(colour))
                    continue;
                const int hue = colour.hsvHue();
                for (const int seen : hues)
                    if (hueDistance(hue, seen) >= degrees)
                        return true;
                if (std::find(hues.begin(), hues.end(), hue) == hues.end())
                    hues.push_back(hue);
            }
            return false;
        },
        milliseconds);
}

bool huesAgreeWithin(const std::function<std::vector<QColor>()>& shown,
                     const std::function<std::vector<QColor>()>& emitted, int degrees, int samples,
                     int milliseconds)
{
    int agreed = 0;
    int differed = 0;
    AppRun::waitUntil(
        [&] {
            const std::vector<QColor> plan = shown();
            const std::vector<QColor> output = emitted();
            for (std::size_t i = 0; i < std::min(plan.size(), output.size()); ++i) {
                if (!hasHue(plan[i]) || !hasHue(output[i]))
                    continue;
                if (hueDistance(plan[i].hsvHue(), output[i].hsvHue()) <= degrees)
                    ++agreed;
                else
                    ++differed;
            }
            // A reading taken while the plan's next tick is due may lag a little behind.
            return agreed >= samples || differed >= samples / 4 + 1;
        },
        milliseconds);
    return agreed >= samples && differed <= samples / 4;
}

std::vector<QColor> ProgramRoad::channelColours(std::uint32_t universeId, int fixtureCount) const
{
    const std::vector<int> channels = universeChannels(universeId);
    std::vector<QColor> colours;
    for (std::size_t start = 0; colours.size() < std::size_t(fixtureCount); start += 3)
        colours.push_back(start + 2 < channels.size()
                              ? QColor(channels[start], channels[start + 1], channels[start + 2])
                              : QColor());
    return colours;
}

} // namespace EndToEnd

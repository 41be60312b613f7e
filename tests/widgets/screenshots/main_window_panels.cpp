#include "main_window_panels.h"

#include "appengine/engine_service_doubles.h"

#include "appengine/flush_queued_calls.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_machine.h"
#include "widgets/context_widget.h"
#include "widgets/rebuild_progress_action.h"
#include "widgets/state_tool_bar.h"

#include <QToolBar>
#include <QVBoxLayout>
#include <initializer_list>

namespace {

EngineCallLog& panelServiceLog()
{
    static EngineCallLog log;
    return log;
}

template <class Service> void registerPanelService(int member)
{
    EngineServiceFactories::set(member, [member](TovikAppEngine&) {
        return std::make_unique<Service>(member, panelServiceLog());
    });
}

QWidget* panelPage(QWidget* panel, int width, int height)
{
    auto* page = new QWidget;
    page->resize(width, height);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(panel);
    return page;
}

} // namespace

std::unique_ptr<TovikAppEngine> createPanelEngine()
{
    registerPanelService<CursorRecorder>(75);
    registerPanelService<NodeControllerRecorder>(28);
    registerPanelService<PatchModelRecorder>(61);
    auto engine = std::make_unique<TovikAppEngine>(nullptr, nullptr);
    engine->stateMachine().openProject();
    flushQueuedCalls(&engine->stateMachine());
    return engine;
}

QWidget* createContextPanelPage(TovikAppEngine& engine)
{
    auto* panel = new ContextWidget(engine);
    panel->setAutoFillBackground(true);
    // The panel shows its tabs from the next entry of the plain selection mode on; the running
    // simulation shows the clock's place.
    TovikStateMachine& machine = engine.stateMachine();
    for (QEvent* event : std::initializer_list<QEvent*>{new ActivateFixtureOrderEditorEvent,
                                                        new ExitCurrentModeEvent,
                                                        new ActivateProjectSimulationEvent}) {
        machine.postEvent(event);
        flushQueuedCalls(&machine);
    }
    return panelPage(panel, 1024, 360);
}

QWidget* createStateToolBarPage(TovikAppEngine& engine)
{
    TovikStateMachine& machine = engine.stateMachine();
    for (QEvent* event : std::initializer_list<QEvent*>{new DeactivateProjectSimulationEvent,
                                                        new DeactivateSpacePainterEvent}) {
        machine.postEvent(event);
        flushQueuedCalls(&machine);
    }
    auto* strip = new StateToolBar(machine.stateStack());
    // The strip shows the state entered after it was built.
    machine.postEvent(new ActivateSpacePainterEvent);
    flushQueuedCalls(&machine);
    return panelPage(strip, 1024, 60);
}

QWidget* createRebuildIndicatorPage()
{
    auto* bar = new QToolBar;
    auto* action = new RebuildProgressAction(bar, [] { return 3; });
    bar->addAction(action);
    action->setVisible(true);
    if (auto* widget = qobject_cast<RebuildProgressWidget*>(bar->widgetForAction(action)))
        widget->setProgress(600);
    return panelPage(bar, 200, 60);
}

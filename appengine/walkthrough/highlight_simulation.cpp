#include "appengine/walkthrough/highlight_simulation.h"

#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/simulator_actions.h"
#include "appengine/tovik_app_engine.h"

#include <QToolBar>

namespace {

constexpr int simulatorPlayAction = 0;
constexpr int simulatorStopAction = 4;

} // namespace

HighlightSimulation::HighlightSimulation(TovikAppEngine& engine, QObject* parent)
    : TargetedWalkthroughStep(0x0201, 0x0001, parent)
{
    QWidget* window = mainWindow(engine);
    if (!targetSimulatorButtons(engine, window))
        setTarget(findFirstInheriting(window, "ContextWidget"));
}

HighlightSimulation::~HighlightSimulation() = default;

bool HighlightSimulation::targetSimulatorButtons(TovikAppEngine& engine, QWidget* window)
{
    QWidget* tabs = findNamed(window, QStringLiteral("selectionContextTabWidget"));
    SimulationController* simulation = engine.simulationController();
    if (!tabs || !tabs->inherits("TovikTabWidget") || !simulation)
        return false;
    auto* toolBar = tabs->findChild<QToolBar*>();
    if (!toolBar)
        return false;
    QWidget* play = toolBar->widgetForAction(simulation->actions().action(simulatorPlayAction));
    QWidget* stop = toolBar->widgetForAction(simulation->actions().action(simulatorStopAction));
    if (!play || !stop)
        return false;
    setTarget(toolBar);
    m_rect = QRect(play->mapTo(toolBar, QPoint(0, 0)),
                   stop->mapTo(toolBar, QPoint(stop->width(), stop->height())));
    return true;
}

QString HighlightSimulation::title() const
{
    return tr("Simulation");
}

QString HighlightSimulation::text() const
{
    return tr("Simulate your project.");
}

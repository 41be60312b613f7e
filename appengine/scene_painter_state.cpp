#include "appengine/scene_painter_state.h"

#include "appengine/mode_state_host.h"
#include "appengine/single_array_selection_filter.h"
#include "appengine/tovik_state_change_event.h"

#include <QStateMachine>

ScenePainterState::ScenePainterState(TovikStateStack* stack, const QString& name, QState* parent,
                                     ModeStateHost& host)
    : FinishableState(stack, name, parent), m_host(host)
{
    connect(finishAction(), &QAction::triggered, this, [this] {
        // A machine that is not running would drop the event.
        QStateMachine* stateMachine = machine();
        if (stateMachine && stateMachine->isRunning())
            stateMachine->postEvent(new ExitPainterEvent);
    });
    retranslate();
}

TovikStateText* ScenePainterState::stateText()
{
    return toolStateText();
}

void ScenePainterState::retranslate()
{
    finishAction()->setText(tr("Finish"));
    finishAction()->setToolTip(QString());
}

void ScenePainterState::onStateEntered()
{
    m_host.setSelectionFilter(std::make_unique<SingleArraySelectionFilter>(48));
}

void ScenePainterState::onStateExited()
{
    m_host.takeSelectionFilter();
}

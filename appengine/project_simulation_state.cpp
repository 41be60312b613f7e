#include "appengine/project_simulation_state.h"

#include "appengine/tovik_state_change_event.h"

#include <QStateMachine>

ProjectSimulationState::ProjectSimulationState(TovikStateStack* stack, const QString& name,
                                               QState* parent)
    : FinishableState(stack, name, parent)
{
    connect(finishAction(), &QAction::triggered, this, [this] {
        // A machine that is not running would drop the event.
        QStateMachine* stateMachine = machine();
        if (stateMachine && stateMachine->isRunning())
            stateMachine->postEvent(new DeactivateProjectSimulationEvent);
    });
    retranslate();
}

TovikStateText* ProjectSimulationState::stateText()
{
    return &m_text;
}

void ProjectSimulationState::retranslate()
{
    m_text.setTitleText(tr("Simulating project"));
    m_text.setTipText(tr("Press stop or Escape to exit."));
    finishAction()->setText(tr("End project simulation"));
    finishAction()->setToolTip(QString());
}

#include "appengine/freeform_space_painter_state.h"

#include "appengine/tovik_state_change_event.h"

#include <QStateMachine>

FreeformSpacePainterState::FreeformSpacePainterState(TovikStateStack* stack, const QString& name,
                                                     QState* parent)
    : CancellableState(stack, name, parent)
{
    connect(cancelAction(), &QAction::triggered, this, [this] {
        // A machine that is not running would drop the event.
        QStateMachine* stateMachine = machine();
        if (stateMachine && stateMachine->isRunning())
            stateMachine->postEvent(new ExitCurrentModeEvent);
    });
    retranslate();
}

TovikStateText* FreeformSpacePainterState::stateText()
{
    return &m_text;
}

void FreeformSpacePainterState::retranslate()
{
    m_text.setTitleText(tr("Painting freeform space..."));
    m_text.setTipText(tr(
        "Click to add vertices. Click the start vertex again to finish. Press Escape to cancel."));
    cancelAction()->setText(tr("Cancel"));
    cancelAction()->setToolTip(tr("Discard painting"));
}

#include "appengine/move_scenes_state.h"

#include <QCoreApplication>

MoveScenesState::MoveScenesState(TovikStateStack* stack, const QString& name, QState* parent)
    : TovikState(stack, name, parent)
{
    retranslate();
}

TovikStateText* MoveScenesState::stateText()
{
    return &m_text;
}

void MoveScenesState::retranslate()
{
    m_text.setTitleText(tr("Move scenes"));
    m_text.setTipText(
        tr("%1. Press Escape to cancel.")
            .arg(QCoreApplication::translate("Tovik", "Hold Option to create a copy")));
}

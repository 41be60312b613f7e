#include "appengine/move_stations_state.h"

#include <QCoreApplication>

MoveStationsState::MoveStationsState(TovikStateStack* stack, const QString& name, QState* parent)
    : TovikState(stack, name, parent)
{
    retranslate();
}

TovikStateText* MoveStationsState::stateText()
{
    return &m_text;
}

void MoveStationsState::retranslate()
{
    m_text.setTitleText(tr("Move stations"));
    m_text.setTipText(
        tr("%1. Press Escape to cancel.")
            .arg(QCoreApplication::translate("Tovik", "Hold Option to create a copy")));
}

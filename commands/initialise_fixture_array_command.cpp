#include "commands/initialise_fixture_array_command.h"

#include "commands/fixture_array_property_target.h"

#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_machine.h"

#include <QCoreApplication>

InitialiseFixtureArrayCommand::InitialiseFixtureArrayCommand(TovikAppEngine& engine)
    : GenericCommand(
          QCoreApplication::translate("QObject", "Initialise array tool"), [this] { initialise(); },
          [this] { leaveTool(); }),
      m_machine(engine.stateMachine()), m_model(FixtureArrayPropertyTarget::of(engine))
{
}

void InitialiseFixtureArrayCommand::initialise()
{
    if (m_model)
        m_model->setInitialising(false);
}

void InitialiseFixtureArrayCommand::leaveTool()
{
    m_machine.postEvent(new EndingFixtureArrayPainterEvent);
}

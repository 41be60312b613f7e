#include "appengine/live_output_manager_link.h"

#include "appengine/tovik_state_machine.h"

#include "output/live_output_manager.h"

#include "zelkor_core/zelkor_state.h"

namespace LiveOutputManagerLink {

void connect(LiveOutputManager& manager, TovikStateMachine& machine)
{
    QObject::connect(machine.arrange(), &QState::exited, &manager,
                     &LiveOutputManager::onArrangeExited);
}

} // namespace LiveOutputManagerLink

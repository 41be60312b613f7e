// The real application engine over a real project for the main window's panels, with the mode
// machine driven by its own state-change events (each processed before post returns). Network
// traffic stays on loopback.
#pragma once

#include "appengine/engine_project_test.h"

#include "appengine/flush_queued_calls.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_machine.h"

namespace PanelTest {

class PanelEngineTest : public EngineTest::EngineProjectTest
{
protected:
    void SetUp() override
    {
        if (qgetenv("TESSARO_NETWORK_SCOPE").isEmpty())
            qputenv("TESSARO_NETWORK_SCOPE", "loopback");
        EngineTest::EngineProjectTest::SetUp();
    }

    TovikStateMachine& machine() const { return engine->stateMachine(); }

    template <class Event> void post()
    {
        machine().postEvent(new Event);
        flushQueuedCalls(&machine());
    }

    // The machine leaves ProjectClosed for the plain selection mode.
    void openInMachine()
    {
        machine().openProject();
        flushQueuedCalls(&machine());
    }
};

} // namespace PanelTest

// A simulation host for tests: a real mode machine over a recording mode-state host, a map
// time cursor and recording playback calls.
#pragma once

#include "map_time_cursor.h"
#include "recording_mode_state_host.h"
#include "recording_playback_calls.h"

#include "appengine/simulation/simulation_host.h"
#include "appengine/tovik_state_machine.h"

class RecordingSimulationHost : public SimulationHost
{
public:
    TovikStateMachine& stateMachine() override { return machine; }
    TimeCursorAccess& timeCursor() override { return cursor; }
    PlaybackCalls& playback() override { return calls; }
    bool copyEditorLook(Look&) override { return hasEditorLook; }

    RecordingModeStateHost modeHost;
    TovikStateMachine machine{modeHost};
    MapTimeCursor cursor;
    RecordingPlaybackCalls calls;
    bool hasEditorLook = true;
};

// A simulation host for tests: a real mode machine over a recording mode-state host, a map
// time cursor, recording playback calls, a scene editor that announces the scenes a test gives
// it and thirteen helper launch actions.
#pragma once

#include "map_time_cursor.h"
#include "recording_mode_state_host.h"
#include "recording_playback_calls.h"

#include "appengine/simulation/simulation_host.h"
#include "appengine/tovik_state_machine.h"

#include <QAction>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class RecordingSimulationHost : public SimulationHost
{
public:
    TovikStateMachine& stateMachine() override { return machine; }
    TimeCursorAccess& timeCursor() override { return cursor; }
    PlaybackCalls& playback() override { return calls; }
    bool copyEditorLook(Look&) override { return hasEditorLook; }
    void followCurrentScene(QObject*, std::function<void(int)> receiver) override
    {
        sceneReceivers.push_back(std::move(receiver));
    }
    QAction* helperAction(int index) override
    {
        return index >= 0 && index < int(helperActions.size()) ? helperActions[index].get()
                                                               : nullptr;
    }
    // What the scene editor announces when the scene becomes the current one.
    void announceScene(int sceneId)
    {
        for (const auto& receiver : sceneReceivers)
            receiver(sceneId);
    }

    RecordingModeStateHost modeHost;
    TovikStateMachine machine{modeHost};
    MapTimeCursor cursor;
    RecordingPlaybackCalls calls;
    bool hasEditorLook = true;
    std::vector<std::function<void(int)>> sceneReceivers;
    std::array<std::unique_ptr<QAction>, 13> helperActions = [] {
        std::array<std::unique_ptr<QAction>, 13> actions;
        for (auto& action : actions)
            action = std::make_unique<QAction>();
        return actions;
    }();
};

// "Create Scene": a new Static, Dynamic or Timeline scene at a place on the plan, as the scene
// painter places it. A Static scene fades in the default fade time of the preferences, a Dynamic
// scene starts with the preset library's default template and the same fade. The first
// execution announces the scene; with the finish flag (the painter ends after this placement)
// it then waits for the frame-array builds and asks the scene editor to open the scene on a
// later turn of the event loop.
#pragma once

#include "commands/abstract_create_scene_command.h"

#include <functional>

class CreateSceneCommand : public AbstractCreateSceneCommand
{
public:
    CreateSceneCommand(std::uint8_t kind, const SpaceLocation& location, bool finish,
                       TovikAppEngine& engine);
    ~CreateSceneCommand() override;

    // Milliseconds, as read from the preferences at construction.
    int defaultFadeTime() const { return m_defaultFadeTime; }
    bool finishes() const { return m_finish; }

    // The wait for the background builds before the editor opens the scene; by default
    // BuildTask::waitForBuilds without a stop flag, which takes no user input, so no second
    // command can be pushed while this one is still being pushed. An empty function restores it.
    static void setBuildWait(std::function<void()> wait);

protected:
    void onSceneCreation(Archive::ObjectId scene) override;
    Archive::ObjectId createScene(std::uint8_t kind, const SpaceLocation& location,
                                  TimelineBuilder::OperationsMap& rebuilds) override;

private:
    int m_defaultFadeTime;
    bool m_finish;
};

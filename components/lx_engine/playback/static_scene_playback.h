// StaticScenePlayback: plays the look of one static scene; its look is added by the first
// update after a start at which the position has passed 0, so a start takes effect one tick
// later. The engine keeps one per static scene in its static-scene table (the programming load
// makes them) and drives it through `start` and the virtual slots, on the engine thread.
#pragma once

#include "components/lx_engine/playback/playback_base.h"

#include "model/programming/static_scene.h"

#include "archive/const_object_ptr.h"

class StaticScenePlayback : public PlaybackBase
{
public:
    // Plays the scene's look at the scene's playback priority.
    StaticScenePlayback(PlaybackEngine& engine, Archive::ConstObjectPtr<StaticScene> scene);
    // A playback of that id without a scene.
    StaticScenePlayback(PlaybackEngine& engine, std::int32_t sceneId);

    void stop() override;
    void kill() override;
    void updateTime() override;
    void release(std::int32_t position, std::int32_t overshoot, std::int32_t fade, bool keepActive,
                 bool byCommand) override;

    // Starts the scene at engine time `time`; restart releases what an earlier start left.
    virtual void start(std::int64_t time, bool restart, std::int32_t fade);
    // Replaces the scene and takes its priority, then kill.
    void setScene(Archive::ConstObjectPtr<StaticScene> scene);

    const Archive::ConstObjectPtr<StaticScene>& scene() const { return m_scene; }

    // The scene's release group; -1 for none.
    std::int32_t group = -1;
    bool applied = false;
    std::int32_t pendingFade = ownFade;

private:
    std::int32_t lookFadeTime() const;

    Archive::ConstObjectPtr<StaticScene> m_scene;
};

#include "components/lx_engine/playback/static_scene_playback.h"

#include "components/lx_engine/playback/abstract_trigger_manager.h"
#include "components/lx_engine/playback/playback_engine.h"

StaticScenePlayback::StaticScenePlayback(PlaybackEngine& engine,
                                         Archive::ConstObjectPtr<StaticScene> scene)
    : PlaybackBase(engine, scene ? static_cast<std::int32_t>(scene.id()) : -1),
      m_scene(std::move(scene))
{
    if (m_scene)
        properties.value1 = m_scene->thirdNumber();
}

StaticScenePlayback::StaticScenePlayback(PlaybackEngine& engine, std::int32_t sceneId)
    : PlaybackBase(engine, sceneId)
{
}

std::int32_t StaticScenePlayback::lookFadeTime() const
{
    return m_scene ? m_scene->look().getFadeTime() : 0;
}

void StaticScenePlayback::stop()
{
    active = false;
    kill();
}

void StaticScenePlayback::kill()
{
    PlaybackBase::kill();
    applied = false;
}

void StaticScenePlayback::updateTime()
{
    PlaybackBase::updateTime();
    // The look goes on once the position has left 0: one tick after the start.
    if (active && position > 0 && !applied && m_scene) {
        applied = true;
        addLook(m_scene->look(), 0, 0, pendingFade, true, false);
        pendingFade = ownFade;
    }
}

void StaticScenePlayback::start(std::int64_t t, bool restart, std::int32_t fade)
{
    startTime = t;
    positionOffset = position = 0;
    heldTime = t;
    timeOffset = 0;
    pendingFade = fade;
    if (restart) {
        engine().forwardPlaybackToElements(*this);
        release(position, 0, lookFadeTime(), false, false);
        active = hasStarted = true;
        fxTimer.start = isRealTime() ? static_cast<std::int32_t>(engine().getNow()) : 0;
        updateTime();
    } else {
        active = hasStarted = true;
    }
    if (!engine().sharedTimeBase()) {
        if (AbstractTriggerManager* triggers = engine().triggerManager())
            triggers->notifySceneStarted(id, 0);
    }
}

void StaticScenePlayback::release(std::int32_t a, std::int32_t overshoot, std::int32_t fade,
                                  bool keepActive, bool)
{
    if (!active && !activeThisTick && !applied)
        return;
    if (fade == ownFade)
        fade = releaseFade();
    engine().releasePlaybackElements(*this, a, fade);
    applied = false;
    if (keepActive)
        return;
    active = false;
    if (!engine().sharedTimeBase()) {
        if (AbstractTriggerManager* triggers = engine().triggerManager())
            triggers->notifySceneReleased(id, overshoot);
    }
}

void StaticScenePlayback::setScene(Archive::ConstObjectPtr<StaticScene> scene)
{
    m_scene = std::move(scene);
    if (m_scene)
        properties.value1 = m_scene->thirdNumber();
    kill();
}

#include "components/lx_engine/playback/static_scene_playback.h"

StaticScenePlayback::StaticScenePlayback(PlaybackEngine& engine, std::int32_t sceneId)
    : PlaybackBase(engine, sceneId)
{
}

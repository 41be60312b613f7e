#include "editor/editor_playback.h"

#include "components/lx_engine/playback/playback_api.h"

namespace {

EditorPlayback*& installedPlayback()
{
    static EditorPlayback* playback = nullptr;
    return playback;
}

} // namespace

EditorPlayback::~EditorPlayback() = default;

void EditorPlayback::startOverrideLook(const Look& look, bool immediate)
{
    PlaybackAPI::startOverrideLook(look, immediate);
}

void EditorPlayback::releaseOverrideLook()
{
    PlaybackAPI::releaseOverrideLook();
}

void EditorPlayback::setPreviewSpace(std::int32_t spaceId)
{
    PlaybackAPI::setPreviewSpace(spaceId);
}

void EditorPlayback::waitForEngine()
{
    PlaybackAPI::waitForEngine();
}

void EditorPlayback::captureParameterState(std::int32_t elementId, std::uint32_t functionId,
                                           ParameterCapture& capture)
{
    PlaybackAPI::captureParameterState(elementId, functionId, capture);
}

bool EditorPlayback::getParameterLevel(std::int32_t elementId, std::uint32_t functionId,
                                       std::uint16_t& level)
{
    return PlaybackAPI::getParameterLevel(elementId, functionId, level);
}

EditorPlayback& EditorPlayback::current()
{
    static EditorPlayback forwarder;
    EditorPlayback* installed = installedPlayback();
    return installed ? *installed : forwarder;
}

void EditorPlayback::install(EditorPlayback* playback)
{
    installedPlayback() = playback;
}

// The playback calls of the programming editor: the override preview, its space, the wait for
// two engine ticks and the read-back of live values. By default they go to PlaybackAPI; tests
// install a recorder in its place.
#pragma once

#include <cstdint>

class Look;
struct ParameterCapture;

class EditorPlayback
{
public:
    virtual ~EditorPlayback();

    virtual void startOverrideLook(const Look& look, bool immediate);
    virtual void releaseOverrideLook();
    virtual void setPreviewSpace(std::int32_t spaceId);
    virtual void waitForEngine();
    virtual void captureParameterState(std::int32_t elementId, std::uint32_t functionId,
                                       ParameterCapture& capture);
    virtual bool getParameterLevel(std::int32_t elementId, std::uint32_t functionId,
                                   std::uint16_t& level);

    // The installed calls; the PlaybackAPI forwarder when none is installed.
    static EditorPlayback& current();
    // Null restores the forwarder; the caller keeps ownership.
    static void install(EditorPlayback* playback);
};

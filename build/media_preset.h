// The frame build of media elements (type 200): the stretch of the element's video clip between
// its in and out times, decoded, scaled to the pixel matrix's grid and written one frame-array
// frame per decoded frame, optionally flipped, mirrored and with dark cells cut to black. The
// decoder is the playback engine's media reader; the build sits here, above the writer.
#pragma once

#include <atomic>
#include <cstdint>

class Image;
class MediaParams;
class TimelineFragment;

class MediaPreset
{
public:
    // 1 a new file was written, 0 it was there or the clip or its times are unusable (nothing
    // written), -1 nothing could be done (no such payload, pixel matrix or frame array). A clip
    // that cannot be opened still gets a file of one frame; a cancelled decode leaves no file.
    static int rebuildFrameArray(const TimelineFragment& element, const std::atomic<bool>& cancel);

    // The 0xRRGGBB colour of image pixel (x, y): format 5 as stored, format 4 with its alpha
    // forced, 0 for other formats, null images and pixels outside the image.
    static std::uint32_t pixelAt(const Image& image, int x, int y);
    // The pixel after the payload's black level (its low byte; 0 disables it): a pixel whose
    // brightest component is below it becomes black.
    static std::uint32_t applyBlackLevel(std::uint32_t rgb, std::uint16_t blackLevel);
};

// FrameArrayRenderer: a pixel effect computed cell by cell (gradient mesh, noise, ripple). The
// frame-array build runs one loop of it at 30 frames per second into the element's frame file
// (`renderFrameArray`), and the templates paint their icons with it (`renderIconImage`). A
// renderer is a value made on the stack over a payload that outlives it; nothing deletes one
// through this interface.
#pragma once

#include "archive/const_object_ptr.h"
#include "zelkor_core/rgb_data.h"

#include <QImage>
#include <QString>

#include <atomic>
#include <cstdint>

class PixelMatrix;
class TimelineFragment;

class FrameArrayRenderer
{
public:
    // Frames of one loop of the effect for an element lasting durationMs.
    virtual std::uint32_t frameCount(std::int32_t durationMs) const = 0;
    // The colour of column x, row y at the point phase (0 <= phase < 1) of the loop.
    virtual RGBData colourAt(std::int32_t x, std::int32_t y, double phase) const = 0;

protected:
    FrameArrayRenderer() = default;
    FrameArrayRenderer(const FrameArrayRenderer&) = default;
    FrameArrayRenderer& operator=(const FrameArrayRenderer&) = default;
    ~FrameArrayRenderer() = default;
};

namespace PresetTemplates {

constexpr int frameArrayFramesPerSecond = 30;

// The loop of a period pair in frames: the loop in hundredths of a second (the period / 10, or
// the duration / 10 divided by the count, a count of 0 counting as 1) times 30 / 100. A negative
// duration gives 0.
std::uint32_t loopFrameCount(bool isPeriod, std::uint32_t periodOrCount, std::int32_t durationMs);

// The pixel matrix a pre-rendered element renders onto (its one target); null when missing.
Archive::ConstObjectPtr<PixelMatrix> renderedPixelMatrix(const TimelineFragment& element);

} // namespace PresetTemplates

// Renders every frame of one loop into the element's ".fa" file: 1 when the file was written
// anew, 0 when it was already complete, -1 when the matrix, the frame array or the file is
// missing. A set cancel flag stops after the current frame and leaves no file.
int renderFrameArray(const TimelineFragment& element, const QString& folder,
                     const std::atomic<bool>& cancel, FrameArrayRenderer& renderer);

// The renderer painted into an RGB32 image of width x height pixels at phase 0, or at phase;
// pixels whose colour lacks red, green, blue or alpha stay black.
QImage renderIconImage(std::int32_t width, std::int32_t height, FrameArrayRenderer& renderer);
QImage renderIconImage(std::int32_t width, std::int32_t height, FrameArrayRenderer& renderer,
                       double phase);

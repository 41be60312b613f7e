#include "programming/presets/frame_array_renderer.h"

#include "programming/presets/effect_helpers.h"
#include "programming/presets/frame_array_build_access.h"

#include "model/pixel_matrix.h"
#include "model/programming/frame_array.h"
#include "model/programming/timeline_fragment.h"

#include "archive/const_object_ptr.h"

#include <QColor>

#include <algorithm>
#include <limits>

namespace {

constexpr std::uint8_t drawableChannels =
    RGBData::RedBit | RGBData::GreenBit | RGBData::BlueBit | RGBData::LevelBit;

} // namespace

namespace PresetTemplates {

std::uint32_t loopFrameCount(bool isPeriod, std::uint32_t periodOrCount, std::int32_t durationMs)
{
    std::uint64_t hundredths = 0;
    if (isPeriod) {
        hundredths = periodOrCount / 10u;
    } else {
        const std::uint32_t count = periodOrCount == 0 ? 1u : periodOrCount;
        hundredths = std::uint32_t(std::max(durationMs, 0) / 10) / count;
    }
    const std::uint64_t frames = hundredths * std::uint64_t(frameArrayFramesPerSecond) / 100u;
    return std::uint32_t(
        std::min<std::uint64_t>(frames, std::uint64_t(std::numeric_limits<std::int32_t>::max())));
}

Archive::ConstObjectPtr<PixelMatrix> renderedPixelMatrix(const TimelineFragment& element)
{
    const std::int32_t matrixId = element.getTimelineEl().getPixelMatrixId();
    if (matrixId < 0)
        return Archive::ConstObjectPtr<PixelMatrix>();
    return Archive::ConstObjectPtr<PixelMatrix>::find(Archive::ObjectId(matrixId));
}

} // namespace PresetTemplates

int renderFrameArray(const TimelineFragment& element, const QString& folder,
                     const std::atomic<bool>& cancel, FrameArrayRenderer& renderer)
{
    const std::uint32_t frames = renderer.frameCount(PresetTemplates::elementDuration(element));
    const std::uint64_t used = element.getTimelineEl().getUsedObject();
    if (std::uint32_t(used) != FrameArray::pixelMatrixKind)
        return -1;
    const auto matrix = Archive::ConstObjectPtr<PixelMatrix>::find(Archive::ObjectId(used >> 32));
    const auto frameArray = Archive::ConstObjectPtr<FrameArray>::find(element.frameArray);
    if (!matrix || !frameArray)
        return -1;
    std::unique_ptr<AbstractFrameArrayWriter> writer =
        PresetTemplates::FrameArrayBuildAccess::newWriter();
    if (!writer)
        return -1;
    const PixelOccupancy::Cells& cells = matrix->occupancy().inside();
    const int opened =
        writer->open(element.frameArray, folder, frameArray->slotUuid(FrameArray::identifierSlot),
                     cells, frames);
    if (opened != 1)
        return opened;
    bool stopped = cancel.load();
    for (std::uint32_t frame = 0; frame < frames && !stopped; ++frame) {
        const double phase = double(frame) / double(frames);
        std::uint32_t index = 0;
        for (const auto& entry : cells) {
            const RGBData c = renderer.colourAt(entry.first.x(), entry.first.y(), phase);
            writer->writeCell(index++, frame, std::uint8_t(255 - c.red),
                              std::uint8_t(255 - c.green), std::uint8_t(255 - c.blue));
        }
        stopped = cancel.load();
    }
    // A cancelled render leaves its part file to be deleted with the writer.
    if (!stopped)
        writer->finish();
    return opened;
}

QImage renderIconImage(std::int32_t width, std::int32_t height, FrameArrayRenderer& renderer)
{
    return renderIconImage(width, height, renderer, 0.0);
}

QImage renderIconImage(std::int32_t width, std::int32_t height, FrameArrayRenderer& renderer,
                       double phase)
{
    QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    image.fill(Qt::black);
    for (std::int32_t y = 0; y < image.height(); ++y) {
        for (std::int32_t x = 0; x < image.width(); ++x) {
            const RGBData c = renderer.colourAt(x, y, phase);
            if ((c.mask & drawableChannels) != drawableChannels)
                continue;
            image.setPixelColor(
                x, y, QColor::fromRgba64(c.red * 257, c.green * 257, c.blue * 257, c.level * 257));
        }
    }
    return image;
}

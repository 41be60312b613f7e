#include "build/media_preset.h"

#include "build/build_task.h"
#include "build/element_frame_target.h"
#include "build/frame_array_writer.h"

#include "components/lx_engine/playback/media_video_reader.h"

#include "project/pendax_project_resource_manager.h"

#include "model/media_clip.h"
#include "model/programming/media_params.h"
#include "model/programming/timeline_fragment.h"

#include "archive/const_object_ptr.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace {

QString clipFilePath(const QUuid& resource)
{
    const auto manager = Archive::ConstObjectPtr<PendaxProjectResourceManager>::find(
        PendaxProjectResourceManager::fixedId);
    return manager ? manager->path(resource) : QString();
}

// frame rate x (end - in) / 1000 frames, at least one.
std::uint32_t mediaFrameCount(double frameRate, std::int64_t endMs, std::int64_t inMs)
{
    const double frames = std::trunc(frameRate * double(endMs - inMs) / 1000.0);
    if (!(frames >= 1.0))
        return 1;
    return frames >= 4294967295.0 ? 0xFFFFFFFFu : std::uint32_t(frames);
}

} // namespace

std::uint32_t MediaPreset::pixelAt(const Image& image, int x, int y)
{
    if (image.isNull() || image.planeCount() == 0 || x < 0 || y < 0 || x >= image.width() ||
        y >= image.height())
        return 0;
    const std::uint8_t* row = image.constPlaneData(0);
    if (!row)
        return 0;
    // Only the 32-bit formats hold four bytes per pixel.
    if (image.format() != Image::FormatARGB32 && image.format() != Image::FormatRGB32)
        return 0;
    const std::uint32_t pixel =
        qFromLittleEndian<std::uint32_t>(row + std::int64_t(y) * image.stride(0) + 4 * x);
    return image.format() == Image::FormatRGB32 ? pixel | 0xFF000000u : pixel;
}

std::uint32_t MediaPreset::applyBlackLevel(std::uint32_t rgb, std::uint16_t blackLevel)
{
    const std::uint32_t level = blackLevel & 0xFF;
    const std::uint32_t brightest = std::max({(rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF});
    return level != 0 && brightest < level ? (rgb & 0xFF000000u) : rgb;
}

int MediaPreset::rebuildFrameArray(const TimelineFragment& element, const std::atomic<bool>& cancel)
{
    const auto* payload = element.getTimelineEl().value.recordAs<MediaParams>();
    if (!payload)
        return -1;
    const auto clip = Archive::ConstObjectPtr<MediaClip>::find(payload->clip);
    if (!clip || clip->resourceId().isNull())
        return 0;
    if (payload->outTime < payload->inTime || payload->inTime < 0)
        return 0;
    const TimelineBuilder::ElementFrameTarget target =
        TimelineBuilder::ElementFrameTarget::find(element);
    if (!target.isComplete())
        return -1;
    MediaVideoReader reader;
    reader.setOutputKind(Image::FormatRGB32);
    const bool opened = reader.open(clipFilePath(clip->resourceId()));
    std::uint32_t frames = 1;
    std::int64_t end = payload->outTime;
    if (opened) {
        end = std::min<std::int64_t>(payload->outTime, reader.durationMs());
        frames = mediaFrameCount(reader.frameRate(), end, payload->inTime);
    }
    const PixelOccupancy::Cells& cells = target.cells();
    FrameArrayWriter writer;
    const int result = writer.open(target.frameArrayId, BuildTask::frameArrayFolder(),
                                   target.frameArray->identifier(), cells, frames);
    const int width = target.width();
    const int height = target.height();
    if (result == 1 && opened && width > 0 && height > 0) {
        std::uint32_t counter = 0;
        const auto frame = [&](std::int64_t, const Image& image) {
            if (counter >= frames)
                return;
            std::uint32_t cell = 0;
            for (const auto& [position, occupants] : cells) {
                const int sx = payload->mirror ? image.width() - 1 - position.x() : position.x();
                const int sy = payload->flip ? image.height() - 1 - position.y() : position.y();
                const std::uint32_t rgb = applyBlackLevel(pixelAt(image, sx, sy), payload->value1);
                writer.writeCell(cell++, counter, std::uint8_t(255 - ((rgb >> 16) & 0xFF)),
                                 std::uint8_t(255 - ((rgb >> 8) & 0xFF)),
                                 std::uint8_t(255 - (rgb & 0xFF)));
            }
            ++counter;
        };
        reader.decodeRange(payload->inTime, end, QSize(width, height), frame, cancel);
    }
    reader.close();
    if (result == 1 && !cancel.load())
        writer.finish();
    return result;
}

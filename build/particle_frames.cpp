#include "build/particle_frames.h"

#include "build/build_task.h"
#include "build/frame_array_writer.h"
#include "build/mapped_file.h"
#include "build/particle_simulation.h"

#include "programming/presets/particle_icons.h"

#include "model/pixel_matrix.h"
#include "model/programming/frame_array.h"

#include "archive/const_object_ptr.h"

#include <QColor>

#include <algorithm>

namespace TimelineBuilder {

namespace {

constexpr std::int64_t particleFramesPerSecond = 30;

// Frames past the largest file hold nothing; they are not rendered.
std::uint32_t storedFrameCount(std::uint32_t frames, std::uint32_t pixels)
{
    if (pixels == 0)
        return 0;
    const std::uint64_t room =
        (MappedFile::maximumFileSize - MappedFile::headerSize) / (3 * std::uint64_t(pixels));
    return std::uint32_t(std::min<std::uint64_t>(frames, room));
}

} // namespace

std::uint32_t particleFrameCount(const ParticleSystem& parameters)
{
    const std::int32_t loop = std::int32_t(parameters.count1);
    if (loop <= 0)
        return 0;
    return std::uint32_t(std::int64_t(loop) * particleFramesPerSecond / 1000);
}

int renderParticleFrames(const ParticleSystem& parameters, std::uint32_t frameArrayId,
                         const PixelMatrix& matrix, const std::atomic<bool>& cancel)
{
    const auto frameArray = Archive::ConstObjectPtr<FrameArray>::find(frameArrayId);
    if (!frameArray)
        return -1;
    const PixelOccupancy::Cells& cells = matrix.occupancy().inside();
    const std::uint32_t frames = particleFrameCount(parameters);
    FrameArrayWriter writer;
    const int opened = writer.open(frameArrayId, BuildTask::frameArrayFolder(),
                                   frameArray->identifier(), cells, frames);
    if (opened != 1)
        return opened;
    ParticleSimulation simulation(parameters, matrix.getSize().width(), matrix.getSize().height());
    const std::uint32_t rendered = storedFrameCount(frames, writer.pixelCount());
    const std::int64_t loop = std::max<std::int32_t>(simulation.loopLength(), 1);
    for (std::uint32_t frame = 0; frame < rendered && !cancel.load(); ++frame) {
        const std::int64_t time =
            (std::int64_t(frame) * 1000 / particleFramesPerSecond + simulation.lifetime()) % loop;
        simulation.advanceTo(std::int32_t(time));
        std::uint32_t cell = 0;
        for (const auto& [position, occupants] : cells) {
            const RGBData c = simulation.colourAt(position.x(), position.y());
            writer.writeCell(cell++, frame, std::uint8_t(255 - c.red), std::uint8_t(255 - c.green),
                             std::uint8_t(255 - c.blue));
        }
    }
    if (!cancel.load())
        writer.finish();
    return 1;
}

QImage particleIconImage(const ParticleSystem& parameters, const QSize& size)
{
    const int w = size.width() / 4;
    const int h = size.height() / 4;
    if (w <= 0 || h <= 0 || size.width() < 4 || size.height() < 4)
        return QImage();
    ParticleSimulation simulation(parameters, w, h);
    simulation.advanceTo(simulation.lifetime());
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::black);
    for (int row = 0; row < h; ++row) {
        for (int column = 0; column < w; ++column) {
            const RGBData c = simulation.colourAt(column, row);
            const std::uint8_t drawn =
                RGBData::RedBit | RGBData::GreenBit | RGBData::BlueBit | RGBData::LevelBit;
            if ((c.mask & drawn) == drawn)
                image.setPixelColor(
                    column, row,
                    QColor::fromRgba64(c.red * 257, c.green * 257, c.blue * 257, c.level * 257));
        }
    }
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QPixmap particleIconPixmap(const ParticleSystem& parameters, const QSize& size)
{
    return QPixmap::fromImage(particleIconImage(parameters, size));
}

void installParticleIcons()
{
    PresetTemplates::ParticleIcons::install(&particleIconPixmap);
}

} // namespace TimelineBuilder

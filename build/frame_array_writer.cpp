#include "build/frame_array_writer.h"

#include "build/frame_array_file_table.h"
#include "build/mapped_file_ref.h"

FrameArrayWriter::FrameArrayWriter() = default;

FrameArrayWriter::~FrameArrayWriter() = default;

int FrameArrayWriter::open(std::uint32_t frameArrayId, const QString& folder, const QUuid& uuid,
                           const PixelOccupancy::Cells& cells, std::uint32_t frameCount)
{
    if (m_handle)
        return -1;
    m_layout.build(cells);
    const std::uint64_t channels = 3 * std::uint64_t(m_layout.pixelCount);
    if (channels > 0xFFFFFFFFu)
        return -1;
    return createFrameArrayFile(frameArrayId, folder, uuid, std::uint32_t(channels), frameCount,
                                m_handle);
}

void FrameArrayWriter::writeCell(std::uint32_t cell, std::uint32_t frame, std::uint8_t r,
                                 std::uint8_t g, std::uint8_t b)
{
    if (!m_handle || cell >= m_layout.cells.size())
        return;
    const FramePixelLayout::CellPixels& pixels = m_layout.cells[cell];
    std::uint32_t pixel = pixels.firstPixel;
    for (const std::uint32_t model : pixels.models) {
        FramePixelLayout::ModelColourRange range;
        const auto found = m_layout.modelColours.find(model);
        if (found != m_layout.modelColours.end())
            range = found->second;
        m_handle->setPixel(
            pixel++, frame,
            FramePixelLayout::mapLevel(r, range.redLow, range.redHigh, range.invertMask & 0x01),
            FramePixelLayout::mapLevel(g, range.greenLow, range.greenHigh, range.invertMask & 0x02),
            FramePixelLayout::mapLevel(b, range.blueLow, range.blueHigh, range.invertMask & 0x04));
    }
}

void FrameArrayWriter::finish()
{
    if (!m_handle)
        return;
    m_handle->finishWrite();
    m_handle.reset();
}

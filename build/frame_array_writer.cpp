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
    buildLevelTables();
    const std::uint64_t channels = 3 * std::uint64_t(m_layout.pixelCount);
    if (channels > 0xFFFFFFFFu)
        return -1;
    discardUntrustedFrameArrayFile(frameArrayId, folder, uuid, std::uint32_t(channels), frameCount);
    return createFrameArrayFile(frameArrayId, folder, uuid, std::uint32_t(channels), frameCount,
                                m_handle);
}

void FrameArrayWriter::writeCell(std::uint32_t cell, std::uint32_t frame, std::uint8_t r,
                                 std::uint8_t g, std::uint8_t b)
{
    if (!m_handle || cell >= m_layout.cells.size())
        return;
    const FramePixelLayout::CellPixels& pixels = m_layout.cells[cell];
    const std::uint32_t end = pixels.firstPixel + std::uint32_t(pixels.models.size());
    for (std::uint32_t pixel = pixels.firstPixel; pixel < end; ++pixel) {
        const LevelTables& tables = *m_pixelTables[pixel];
        m_handle->setPixel(pixel, frame, tables[0][r], tables[1][g], tables[2][b]);
    }
}

void FrameArrayWriter::finish()
{
    if (!m_handle)
        return;
    m_handle->finishWrite();
    m_handle.reset();
}

void FrameArrayWriter::buildLevelTables()
{
    m_modelTables.clear();
    for (const auto& [model, range] : m_layout.modelColours) {
        LevelTables& tables = m_modelTables[model];
        for (int level = 0; level < 256; ++level) {
            const std::uint8_t v = std::uint8_t(level);
            tables[0][level] =
                FramePixelLayout::mapLevel(v, range.redLow, range.redHigh, range.invertMask & 0x01);
            tables[1][level] = FramePixelLayout::mapLevel(v, range.greenLow, range.greenHigh,
                                                          range.invertMask & 0x02);
            tables[2][level] = FramePixelLayout::mapLevel(v, range.blueLow, range.blueHigh,
                                                          range.invertMask & 0x04);
        }
    }
    // A model met without a range record writes through an all-zero range.
    static const LevelTables zeroRange = [] {
        LevelTables tables;
        for (auto& table : tables)
            table.fill(0);
        return tables;
    }();
    m_pixelTables.assign(m_layout.pixelCount, &zeroRange);
    for (const FramePixelLayout::CellPixels& pixels : m_layout.cells) {
        std::uint32_t pixel = pixels.firstPixel;
        for (const std::uint32_t model : pixels.models) {
            const auto found = m_modelTables.find(model);
            if (found != m_modelTables.end() && pixel < m_pixelTables.size())
                m_pixelTables[pixel] = &found->second;
            ++pixel;
        }
    }
}

// FrameArrayWriter: fills one unfiltered frame-array file for a frame-array build. Opening lays
// out the pixels of the matrix's cells (FramePixelLayout) and creates the file through the
// table; the build then writes each cell of each frame as complemented levels (255 - red,
// 255 - green, 255 - blue), which go through each of the cell's models' channel ranges into its
// pixels. `finish` after the last frame gives the file its name; a writer destroyed unfinished
// (a cancelled or failed build) leaves no file behind.
#pragma once

#include "build/frame_pixel_layout.h"

#include "model/pixel_occupancy.h"

#include <QString>
#include <QUuid>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class MappedFileRef;

class FrameArrayWriter
{
public:
    FrameArrayWriter();
    ~FrameArrayWriter();
    FrameArrayWriter(const FrameArrayWriter&) = delete;
    FrameArrayWriter& operator=(const FrameArrayWriter&) = delete;

    // 1: a new file to fill; 0: the file is already there; -1: failure, or the writer is open.
    // A file of the uuid that does not hold exactly these counts is not trusted: it is written
    // anew.
    int open(std::uint32_t frameArrayId, const QString& folder, const QUuid& uuid,
             const PixelOccupancy::Cells& cells, std::uint32_t frameCount);
    // Nothing without a file or for a cell without a pixel.
    void writeCell(std::uint32_t cell, std::uint32_t frame, std::uint8_t r, std::uint8_t g,
                   std::uint8_t b);
    // The last frame is written: the file is put in place and the writer lets go of it.
    void finish();

    const std::shared_ptr<MappedFileRef>& handle() const { return m_handle; }
    const FramePixelLayout& layout() const { return m_layout; }
    std::uint32_t pixelCount() const { return m_layout.pixelCount; }

private:
    // The stored bytes of every level through one model's red, green and blue ranges.
    using LevelTables = std::array<std::array<std::uint8_t, 256>, 3>;

    void buildLevelTables();

    std::shared_ptr<MappedFileRef> m_handle;
    FramePixelLayout m_layout;
    std::map<std::uint32_t, LevelTables> m_modelTables;
    // The tables of each pixel's model, by pixel number.
    std::vector<const LevelTables*> m_pixelTables;
};

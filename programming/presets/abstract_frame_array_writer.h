// What a frame-array render fills: one element's unfiltered frame file. The build's
// `FrameArrayWriter` implements it; the renderers of the presets see only this door, because
// the presets sit below the build. One writer belongs to one render on one build worker.
#pragma once

#include "model/pixel_occupancy.h"

#include <QString>
#include <QUuid>

#include <cstdint>

class AbstractFrameArrayWriter
{
public:
    virtual ~AbstractFrameArrayWriter() = default;

    // Lays out the pixels of the matrix's cells and makes the file: 1 a new file to fill, 0 the
    // file is already there complete, -1 failure.
    virtual int open(std::uint32_t frameArrayId, const QString& folder, const QUuid& uuid,
                     const PixelOccupancy::Cells& cells, std::uint32_t frameCount) = 0;
    // Complemented levels (255 - red, 255 - green, 255 - blue) of cell `cell` (its position in
    // the cells' order) in frame `frame`.
    virtual void writeCell(std::uint32_t cell, std::uint32_t frame, std::uint8_t r, std::uint8_t g,
                           std::uint8_t b) = 0;
    // Every frame is written: the file is put in place. A writer destroyed without it leaves no
    // file behind.
    virtual void finish() = 0;

protected:
    AbstractFrameArrayWriter() = default;
    AbstractFrameArrayWriter(const AbstractFrameArrayWriter&) = default;
    AbstractFrameArrayWriter& operator=(const AbstractFrameArrayWriter&) = default;
};

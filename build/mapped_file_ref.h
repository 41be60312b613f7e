// MappedFileRef: the handle on a frame-array file that the file table gives out, always held by
// a std::shared_ptr. It is the engine's frame-array mapping (FrameArrayReader::Mapping), so the
// engine samples it with FrameArrayReader::valueAt; the last holder's release lets go of the
// file once, under the table mutex. A write handle also stores pixels into the mapping.
#pragma once

#include "components/lx_engine/playback/frame_array_reader.h"

#include <cstdint>
#include <memory>

class MappedFile;

class MappedFileRef : public FrameArrayReader::Mapping
{
public:
    explicit MappedFileRef(std::shared_ptr<MappedFile> file);

    // The byte of a channel at a position of the clip (1/65536 units): the engine's reading.
    std::uint8_t sample(std::uint32_t channel, std::int32_t position) const
    {
        return FrameArrayReader::valueAt(this, channel, position);
    }
    // Stores one pixel's three bytes when the pixel and frame lie inside the counts and the
    // bytes inside the data; otherwise, and on a read handle, nothing.
    void setPixel(std::uint32_t pixel, std::uint32_t frame, std::uint8_t r, std::uint8_t g,
                  std::uint8_t b)
    {
        const std::uint64_t channel = 3 * std::uint64_t(pixel);
        if (!m_writable || channel >= m_channelsPerFrame || frame >= m_frameCount)
            return;
        const std::uint64_t offset = channel + std::uint64_t(frame) * m_channelsPerFrame;
        if (offset + 2 >= m_dataSize)
            return;
        std::uint8_t* bytes = m_data + offset;
        bytes[0] = r;
        bytes[1] = g;
        bytes[2] = b;
    }
    // A write's last frame is in: the file takes its name when the handle goes.
    void finishWrite();

    const std::shared_ptr<MappedFile>& file() const { return m_file; }
    std::uint32_t channelsPerFrame() const { return m_channelsPerFrame; }
    std::uint32_t frameCount() const { return m_frameCount; }
    std::uint32_t dataSize() const { return m_dataSize; }
    // The mapped frames after the header (writable only through a write handle).
    std::uint8_t* data() const { return m_data; }

private:
    std::shared_ptr<MappedFile> m_file;
    std::uint8_t* m_data;
    std::uint32_t m_dataSize;
    std::uint32_t m_channelsPerFrame;
    std::uint32_t m_frameCount;
    // A write handle; readers' mappings are read-only.
    bool m_writable;
};

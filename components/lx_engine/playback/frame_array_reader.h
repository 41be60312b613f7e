// FrameArrayReader: the engine's read access to the frame arrays the frame-array build writes.
// A frame-array file is a 12-byte header (a 32-bit magic, a big-endian channel count, three times
// that count under the pixel magic 0x6669555a, and a big-endian frame count) followed by one row
// of channel bytes per frame. The build owns the files and their mappings: it installs the open
// hook, which hands out a shared mapping that the last holder releases. Frame-reference and
// recording play elements sample the mapping per tick with valueAt.
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

class FrameArrayReader
{
public:
    static constexpr std::size_t headerSize = 12;
    // The writers' magic, stored least significant byte first (bytes 9B 66 81 55).
    static constexpr std::uint32_t magic = 0x5581669b;
    // The older magic ("ZUif"), whose stored count is of pixels.
    static constexpr std::uint32_t pixelMagic = 0x6669555a;

    // The counts of a file's header, as the build's files and the engine read them.
    struct Header
    {
        std::uint32_t magic = 0;
        // Bytes per frame: three times the stored count under the pixel magic.
        std::uint64_t channelsPerFrame = 0;
        std::uint32_t frameCount = 0;
    };
    // Reads the header at `bytes`, which hold at least headerSize bytes.
    static Header readHeader(const std::uint8_t* bytes);

    // The mapped bytes of one frame-array file; the release operation given by the opener runs
    // once, when the last holder lets go.
    class Mapping
    {
    public:
        Mapping(const std::uint8_t* bytes, std::size_t size, std::function<void()> release);
        ~Mapping();
        Mapping(const Mapping&) = delete;
        Mapping& operator=(const Mapping&) = delete;

        const std::uint8_t* bytes() const { return m_bytes; }
        std::size_t size() const { return m_size; }

    private:
        const std::uint8_t* m_bytes;
        std::size_t m_size;
        std::function<void()> m_release;
    };
    using Handle = std::shared_ptr<const Mapping>;
    // (frame array id, the engine's frame-array folder, selector) -> mapping or null.
    using OpenHook = std::function<Handle(std::uint32_t, const QString&, std::int32_t)>;

    // Installed by the frame-array build; an empty function removes it.
    static void setOpenHook(OpenHook hook);
    // The shared mapping of the frame array's file; null without a hook, without a file, and for
    // a file shorter than its header (refused and reported once).
    static Handle open(std::uint32_t frameArrayId, const QString& folder, std::int32_t selector);

    // The byte of a channel at a position 0..0xFFFF of the clip: 0 without a mapping, for a
    // channel at or beyond the count, without frames, and beyond the mapped bytes.
    static std::uint8_t valueAt(const Mapping* mapping, std::uint32_t channel,
                                std::int32_t position);
    static std::uint8_t valueAt(const Handle& handle, std::uint32_t channel, std::int32_t position)
    {
        return valueAt(handle.get(), channel, position);
    }
};

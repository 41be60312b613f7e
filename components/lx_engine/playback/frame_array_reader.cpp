#include "components/lx_engine/playback/frame_array_reader.h"

#include "zelkor_core/debug_print.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>

namespace {

std::mutex& frameArrayHookMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Never destroyed: the build pool's owner uninstalls it, possibly late in the process exit.
FrameArrayReader::OpenHook& installedFrameArrayHook()
{
    static FrameArrayReader::OpenHook* const hook = new FrameArrayReader::OpenHook;
    return *hook;
}

std::atomic<bool> shortFrameArrayReported{false};

std::uint32_t readBigEndian32(const std::uint8_t* bytes)
{
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) |
           (std::uint32_t(bytes[2]) << 8) | std::uint32_t(bytes[3]);
}

// The magic is stored least significant byte first ("ZUif" for the pixel form); the counts
// after it are big-endian.
std::uint32_t readLittleEndian32(const std::uint8_t* bytes)
{
    return std::uint32_t(bytes[0]) | (std::uint32_t(bytes[1]) << 8) |
           (std::uint32_t(bytes[2]) << 16) | (std::uint32_t(bytes[3]) << 24);
}

} // namespace

FrameArrayReader::Header FrameArrayReader::readHeader(const std::uint8_t* bytes)
{
    Header header;
    header.magic = readLittleEndian32(bytes);
    header.channelsPerFrame = readBigEndian32(bytes + 4);
    if (header.magic == pixelMagic)
        header.channelsPerFrame *= 3;
    header.frameCount = readBigEndian32(bytes + 8);
    return header;
}

FrameArrayReader::Mapping::Mapping(const std::uint8_t* bytes, std::size_t size,
                                   std::function<void()> release)
    : m_bytes(bytes), m_size(bytes ? size : 0), m_release(std::move(release))
{
}

FrameArrayReader::Mapping::~Mapping()
{
    if (m_release)
        m_release();
}

void FrameArrayReader::setOpenHook(OpenHook hook)
{
    std::lock_guard<std::mutex> lock(frameArrayHookMutex());
    installedFrameArrayHook() = std::move(hook);
}

FrameArrayReader::Handle FrameArrayReader::open(std::uint32_t frameArrayId, const QString& folder,
                                                std::int32_t selector)
{
    OpenHook hook;
    {
        std::lock_guard<std::mutex> lock(frameArrayHookMutex());
        hook = installedFrameArrayHook();
    }
    if (!hook)
        return nullptr;
    Handle handle = hook(frameArrayId, folder, selector);
    if (handle && handle->size() < headerSize) {
        // A truncated file has no header to read the counts from.
        if (!shortFrameArrayReported.exchange(true))
            _gDebugPrint("Frame array %u: file shorter than its header\n", frameArrayId);
        return nullptr;
    }
    return handle;
}

std::uint8_t FrameArrayReader::valueAt(const Mapping* mapping, std::uint32_t channel,
                                       std::int32_t position)
{
    if (!mapping || mapping->size() < headerSize)
        return 0;
    const std::uint8_t* bytes = mapping->bytes();
    const Header header = readHeader(bytes);
    const std::uint64_t channels = header.channelsPerFrame;
    const std::uint64_t frames = header.frameCount;
    if (channel >= channels || frames == 0)
        return 0;
    // A position past the end (0x10000 at the end of a reversed cycle) reads the last frame.
    const std::uint64_t clamped = std::uint64_t(std::clamp<std::int32_t>(position, 0, 0x10000));
    const std::uint64_t frame = ((frames - 1) * clamped + 0x8000) >> 16;
    const std::uint64_t offset = channel + channels * frame;
    if (offset >= mapping->size() - headerSize)
        return 0;
    return bytes[headerSize + offset];
}

// MappedFile: one frame-array file and its shared memory mapping, read by any number of readers
// or written by one writer (never both). A file is a 12-byte header (the magic 0x5581669b
// stored least significant byte first, or the older pixel magic "ZUif" whose count is of
// pixels, then the big-endian channels per frame and frame count) followed by the frames.
//
// A writer fills "." + name + ".part" beside the final name; once `finishWrite` marked it
// complete, closing renames it over the final name in one step, so no reader ever maps half a
// file; a write closed unfinished deletes the part file. Whoever shares the file through the
// frame-array file table calls these under the table mutex.
#pragma once

#include "components/lx_engine/playback/frame_array_reader.h"

#include <QFile>
#include <QString>
#include <QUuid>

#include <cstdint>

// folder + the uuid's braced text + ".ffa" when filtered, else ".fa".
QString frameArrayFileName(const QString& folder, const QUuid& uuid, bool filtered);
// Renames over an existing target in one step (rename(2)); false when it fails.
bool replaceFrameArrayFile(const QString& from, const QString& to);

class MappedFile
{
public:
    // The header layout is the engine reader's: one definition for both sides.
    static constexpr std::uint32_t magic = FrameArrayReader::magic;
    static constexpr std::uint32_t pixelMagic = FrameArrayReader::pixelMagic;
    static constexpr std::uint32_t headerSize = std::uint32_t(FrameArrayReader::headerSize);
    // No file is made larger; the header keeps the full counts.
    static constexpr std::uint64_t maximumFileSize = 0x73333333;

    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // The size of a file of these counts, limited to maximumFileSize.
    static std::uint64_t fileSizeFor(std::uint32_t channelsPerFrame, std::uint32_t frameCount);

    // Opens the named file; reports "openFile %s failed" through the debug print on failure.
    bool openFile(const QString& name, bool readOnly);
    // Joins the readers, or opens and maps the frame array's ".fa" file when closed. Refuses a
    // file being written, shorter than its header, of another magic, or whose pixel count
    // times three does not fit 32 bits.
    bool open(const QString& folder, const QUuid& uuid);
    // Starts a write of a closed file; true without mapping anything when the final file
    // already has the size and magic of these counts (it is complete).
    bool create(const QString& folder, const QUuid& uuid, std::uint32_t channelsPerFrame,
                std::uint32_t frameCount, bool filtered);
    // A reader or the writer lets go; the last one closes the file.
    void release();
    // Unmaps and closes; renames or deletes a write's part file; deletes the file when
    // removeOnClose is set.
    void close();
    // The last frame of the write is in: closing gives the file its final name.
    void finishWrite() { m_complete = true; }

    std::uint8_t* address() const { return m_address; }
    // The bytes after the header that may be read or written.
    std::uint32_t dataSize() const { return m_dataSize; }
    // Readers (positive), the writer (-1) or closed (0).
    std::int32_t openCount() const { return m_openCount; }
    bool removeOnClose() const { return m_removeOnClose; }
    void setRemoveOnClose(bool remove) { m_removeOnClose = remove; }
    // The header's counts while mapped (the channels of a pixel-magic file are three per pixel).
    std::uint32_t channelsPerFrame() const { return m_channelsPerFrame; }
    std::uint32_t frameCount() const { return m_frameCount; }
    // The final name of the file (open or last opened).
    const QString& path() const { return m_path; }

private:
    bool mapWhole();
    bool readHeader();

    std::uint8_t* m_address = nullptr;
    std::uint32_t m_dataSize = 0;
    std::int32_t m_openCount = 0;
    bool m_removeOnClose = false;
    QFile m_file;
    QString m_path;
    // Set while a write fills the part file.
    QString m_partPath;
    bool m_complete = false;
    std::uint32_t m_channelsPerFrame = 0;
    std::uint32_t m_frameCount = 0;
};

#include "build/frame_array_file_table.h"

#include "build/frame_pixel_layout.h"
#include "build/mapped_file.h"
#include "build/mapped_file_ref.h"

#include "model/programming/frame_array.h"

#include "archive/const_object_ptr.h"
#include "archive/object_access.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace {

using TableLock = std::lock_guard<FrameArrayFileTable::Mutex>;

constexpr std::uint32_t noSourceOffset = 0xFFFFFFFFu;

QString setAsideName(const QString& folder, const QUuid& uuid, bool filtered)
{
    return folder + uuid.toString() + (filtered ? QStringLiteral(".dffa") : QStringLiteral(".dfa"));
}

FrameArrayFileTable::Entry* findEntry(std::uint32_t frameArrayId)
{
    auto& table = FrameArrayFileTable::entries();
    const auto it = table.find(frameArrayId);
    return it == table.end() ? nullptr : &it->second;
}

// A write handle on a file `create` has just started, or null when it found the file complete.
std::shared_ptr<MappedFileRef> writeHandleOn(const std::shared_ptr<MappedFile>& file)
{
    return file->address() ? std::make_shared<MappedFileRef>(file) : nullptr;
}

// Copies the runs of each whole source frame into the consecutive bytes of the target frame;
// each run is bounded by the source frame, and what lies outside it stays 0.
void copyFrameRuns(const MappedFileRef& source, const MappedFileRef& target,
                   const std::vector<FrameRun>& runs)
{
    const std::uint64_t sourceWidth = source.channelsPerFrame();
    const std::uint64_t targetWidth = target.channelsPerFrame();
    if (targetWidth == 0)
        return;
    const std::uint64_t frames = std::max<std::uint64_t>(source.frameCount(), 1);
    for (std::uint64_t frame = 0; frame < frames; ++frame) {
        if ((frame + 1) * sourceWidth > source.dataSize() ||
            (frame + 1) * targetWidth > target.dataSize())
            break;
        const std::uint8_t* from = source.data() + frame * sourceWidth;
        std::uint8_t* to = target.data() + frame * targetWidth;
        std::uint64_t position = 0;
        for (const FrameRun& run : runs) {
            if (position >= targetWidth)
                break;
            const std::uint64_t room = std::min<std::uint64_t>(run.length, targetWidth - position);
            if (run.offset < sourceWidth) {
                const std::uint64_t length =
                    std::min<std::uint64_t>(room, sourceWidth - run.offset);
                std::memcpy(to + position, from + run.offset, std::size_t(length));
            }
            position += run.length;
        }
    }
}

// Whether the file holds exactly the bytes of a file of these counts under the writers' magic.
bool holdsFrameFileOf(const QString& path, std::uint32_t channelsPerFrame, std::uint32_t frameCount)
{
    QFile existing(path);
    if (!existing.open(QIODevice::ReadOnly) ||
        std::uint64_t(existing.size()) != MappedFile::fileSizeFor(channelsPerFrame, frameCount))
        return false;
    const QByteArray head = existing.read(MappedFile::headerSize);
    if (head.size() != int(MappedFile::headerSize))
        return false;
    const FrameArrayReader::Header header =
        FrameArrayReader::readHeader(reinterpret_cast<const std::uint8_t*>(head.constData()));
    return header.magic == MappedFile::magic && header.channelsPerFrame == channelsPerFrame &&
           header.frameCount == frameCount;
}

} // namespace

FrameArrayFileTable::Mutex& FrameArrayFileTable::mutex()
{
    static Mutex tableMutex;
    return tableMutex;
}

std::map<std::uint32_t, FrameArrayFileTable::Entry>& FrameArrayFileTable::entries()
{
    static std::map<std::uint32_t, Entry> table;
    return table;
}

std::shared_ptr<MappedFileRef> openFrameArray(std::uint32_t frameArrayId, const QString& folder,
                                              std::int32_t slot)
{
    if (slot != FrameArray::identifierSlot)
        return nullptr;
    TableLock lock(FrameArrayFileTable::mutex());
    if (FrameArrayFileTable::Entry* entry = findEntry(frameArrayId)) {
        if (!entry->file->open(folder, entry->uuid))
            return nullptr;
        return std::make_shared<MappedFileRef>(entry->file);
    }
    const auto frameArray = Archive::ConstObjectPtr<FrameArray>::find(frameArrayId);
    if (!frameArray)
        return nullptr;
    FrameArrayFileTable::Entry entry;
    entry.uuid = frameArray->slotUuid(slot);
    entry.file = std::make_shared<MappedFile>();
    if (!entry.file->open(folder, entry.uuid))
        return nullptr;
    auto handle = std::make_shared<MappedFileRef>(entry.file);
    FrameArrayFileTable::entries().emplace(frameArrayId, std::move(entry));
    return handle;
}

int createFrameArrayFile(std::uint32_t frameArrayId, const QString& folder, const QUuid& uuid,
                         std::uint32_t channelsPerFrame, std::uint32_t frameCount,
                         std::shared_ptr<MappedFileRef>& handle)
{
    TableLock lock(FrameArrayFileTable::mutex());
    FrameArrayFileTable::Entry* entry = findEntry(frameArrayId);
    if (!entry) {
        FrameArrayFileTable::Entry made;
        made.uuid = uuid;
        made.file = std::make_shared<MappedFile>();
        if (QFileInfo::exists(frameArrayFileName(folder, uuid, false))) {
            FrameArrayFileTable::entries().emplace(frameArrayId, std::move(made));
            return 0;
        }
        if (!made.file->create(folder, uuid, channelsPerFrame, frameCount, false))
            return -1;
        auto written = writeHandleOn(made.file);
        FrameArrayFileTable::entries().emplace(frameArrayId, std::move(made));
        if (!written)
            return 0;
        handle = std::move(written);
        return 1;
    }
    if (entry->uuid == uuid) {
        // A cancelled or failed write of this uuid left no file: it is written again.
        if (entry->file->openCount() != 0 ||
            QFileInfo::exists(frameArrayFileName(folder, uuid, false)))
            return 0;
    } else {
        if (entry->file->openCount() == 0) {
            QFile::remove(frameArrayFileName(folder, entry->uuid, false));
        } else {
            // Readers (or a writer) keep the old file until they let go; then it is deleted.
            entry->file->setRemoveOnClose(true);
            entry->file = std::make_shared<MappedFile>();
        }
        entry->uuid = uuid;
    }
    if (!entry->file->create(folder, uuid, channelsPerFrame, frameCount, false))
        return -1;
    auto written = writeHandleOn(entry->file);
    if (!written)
        return 0;
    handle = std::move(written);
    return 1;
}

void discardUntrustedFrameArrayFile(std::uint32_t frameArrayId, const QString& folder,
                                    const QUuid& uuid, std::uint32_t channelsPerFrame,
                                    std::uint32_t frameCount)
{
    TableLock lock(FrameArrayFileTable::mutex());
    const FrameArrayFileTable::Entry* entry = findEntry(frameArrayId);
    if (entry && entry->uuid == uuid && entry->file->openCount() != 0)
        return;
    const QString name = frameArrayFileName(folder, uuid, false);
    if (QFileInfo::exists(name) && !holdsFrameFileOf(name, channelsPerFrame, frameCount))
        QFile::remove(name);
}

std::vector<FrameRun> filteredFrameRuns(const PixelOccupancy::Cells& cells,
                                        const boost::dynamic_bitset<>& controllerElements)
{
    FramePixelLayout layout;
    layout.build(cells);
    std::vector<FrameRun> runs;
    std::size_t index = 0;
    for (const auto& [position, occupants] : cells) {
        const bool marked =
            std::any_of(occupants.begin(), occupants.end(), [&](const PixelOccupant& occupant) {
                return occupant.elementId < FramePixelLayout::elementIdLimit &&
                       occupant.elementId < controllerElements.size() &&
                       controllerElements.test(occupant.elementId);
            });
        const FramePixelLayout::CellPixels& pixels = layout.cells[index++];
        if (!marked)
            continue;
        const std::uint32_t offset = pixels.models.empty() ? noSourceOffset : 3 * pixels.firstPixel;
        if (!runs.empty()) {
            FrameRun& last = runs.back();
            const bool follows = offset == noSourceOffset
                                     ? last.offset == noSourceOffset
                                     : last.offset != noSourceOffset &&
                                           std::uint64_t(last.offset) + last.length == offset;
            if (follows) {
                last.length += 3;
                continue;
            }
        }
        runs.push_back({offset, 3});
    }
    return runs;
}

bool filterFrameArray(std::uint32_t frameArrayId, const QString& folder, const QUuid& uuid,
                      std::uint32_t controllerId, const PixelOccupancy::Cells& cells,
                      const boost::dynamic_bitset<>& controllerElements)
{
    const std::vector<FrameRun> runs = filteredFrameRuns(cells, controllerElements);
    std::uint32_t channels = 0;
    for (const FrameRun& run : runs)
        channels += run.length;
    return createFilteredFrameArrayFile(frameArrayId, folder, uuid, controllerId, channels, runs);
}

bool createFilteredFrameArrayFile(std::uint32_t frameArrayId, const QString& folder,
                                  const QUuid& uuid, std::uint32_t controllerId,
                                  std::uint32_t channels, const std::vector<FrameRun>& runs)
{
    if (controllerId >= std::uint32_t(FrameArrayFileTable::slotCount))
        return false;
    std::shared_ptr<MappedFileRef> source;
    std::shared_ptr<MappedFileRef> target;
    {
        TableLock lock(FrameArrayFileTable::mutex());
        FrameArrayFileTable::Entry* entry = findEntry(frameArrayId);
        if (!entry)
            return false;
        QUuid& slot = entry->controllerSlots[controllerId];
        if (QFileInfo::exists(frameArrayFileName(folder, uuid, true))) {
            slot = uuid;
            return true;
        }
        if (!entry->file->open(folder, entry->uuid))
            return false;
        source = std::make_shared<MappedFileRef>(entry->file);
        if (!slot.isNull() && slot != uuid)
            QFile::remove(frameArrayFileName(folder, slot, true));
        slot = uuid;
        auto file = std::make_shared<MappedFile>();
        if (!file->create(folder, uuid, channels, source->frameCount(), true))
            return false;
        target = writeHandleOn(file);
    }
    // The copy runs on the two handles alone, so the engine's opens never wait for it.
    if (target) {
        copyFrameRuns(*source, *target, runs);
        target->finishWrite();
    }
    return true;
}

void removeFilteredFrameArrayFile(std::uint32_t frameArrayId, const QString& folder,
                                  std::uint32_t controllerId)
{
    if (controllerId >= std::uint32_t(FrameArrayFileTable::slotCount))
        return;
    TableLock lock(FrameArrayFileTable::mutex());
    FrameArrayFileTable::Entry* entry = findEntry(frameArrayId);
    if (!entry)
        return;
    QUuid& slot = entry->controllerSlots[controllerId];
    if (!slot.isNull())
        QFile::remove(frameArrayFileName(folder, slot, true));
    slot = QUuid();
}

void setAsideFrameArrayFiles(std::uint32_t frameArrayId, const QString& folder)
{
    TableLock lock(FrameArrayFileTable::mutex());
    const FrameArrayFileTable::Entry* entry = findEntry(frameArrayId);
    if (!entry)
        return;
    replaceFrameArrayFile(frameArrayFileName(folder, entry->uuid, false),
                          setAsideName(folder, entry->uuid, false));
    for (const QUuid& slot : entry->controllerSlots) {
        if (!slot.isNull())
            replaceFrameArrayFile(frameArrayFileName(folder, slot, true),
                                  setAsideName(folder, slot, true));
    }
}

void restoreFrameArrayFiles(std::uint32_t frameArrayId, const QString& folder)
{
    TableLock lock(FrameArrayFileTable::mutex());
    const FrameArrayFileTable::Entry* entry = findEntry(frameArrayId);
    if (!entry)
        return;
    replaceFrameArrayFile(setAsideName(folder, entry->uuid, false),
                          frameArrayFileName(folder, entry->uuid, false));
    for (const QUuid& slot : entry->controllerSlots) {
        if (!slot.isNull())
            replaceFrameArrayFile(setAsideName(folder, slot, true),
                                  frameArrayFileName(folder, slot, true));
    }
}

void clearFrameArrayFileTable(bool keepEntries)
{
    if (keepEntries)
        return;
    std::map<std::uint32_t, FrameArrayFileTable::Entry> dropped;
    {
        TableLock lock(FrameArrayFileTable::mutex());
        dropped.swap(FrameArrayFileTable::entries());
    }
}

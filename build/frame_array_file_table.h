// FrameArrayFileTable: the process-wide table of frame-array files, shared by the build workers
// (which create, filter, set aside and restore files) and the playback engine (which opens them
// through `openFrameArray`, installed as FrameArrayReader's open hook). Per frame array it
// remembers the uuid of the current ".fa" file, the uuids of the ".ffa" files made per
// controller, and the one MappedFile of the ".fa" file, so that every user shares one mapping
// and a replaced file is deleted once its last reader lets go.
//
// Every operation below takes the table mutex for its run, except the copy of
// `createFilteredFrameArrayFile`, which runs on the handles it holds with the mutex released.
// Renames and deletions ignore failures.
#pragma once

#include "model/pixel_occupancy.h"
#include "model/programming/frame_array.h"

#include <QString>
#include <QUuid>

#include <boost/dynamic_bitset.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class MappedFile;
class MappedFileRef;

class FrameArrayFileTable
{
public:
    // Recursive: a handle let go inside a table operation releases its file under the same lock.
    using Mutex = std::recursive_mutex;
    static constexpr int slotCount = FrameArray::controllerSlotCount;

    struct Entry
    {
        QUuid uuid;
        std::array<QUuid, slotCount> controllerSlots{};
        std::shared_ptr<MappedFile> file;
    };

    static Mutex& mutex();
    // The table itself; callers hold the mutex.
    static std::map<std::uint32_t, Entry>& entries();
};

// A byte run of a source frame, copied into a filtered frame: `length` bytes from `offset`.
struct FrameRun
{
    std::uint32_t offset = 0;
    std::uint32_t length = 0;

    bool operator==(const FrameRun& other) const
    {
        return offset == other.offset && length == other.length;
    }
};

// The engine's way in: a read handle on the frame array's ".fa" file (slot -1), found in the
// table or, the first time, through the committed FrameArray; null when there is none or it
// cannot be opened. Other slots are not served.
std::shared_ptr<MappedFileRef> openFrameArray(std::uint32_t frameArrayId, const QString& folder,
                                              std::int32_t slot);
// 1: a new file to fill, `handle` writes it; 0: the file of this uuid is already there; -1:
// failure. A replaced file that readers still hold is deleted when the last one lets go.
int createFrameArrayFile(std::uint32_t frameArrayId, const QString& folder, const QUuid& uuid,
                         std::uint32_t channelsPerFrame, std::uint32_t frameCount,
                         std::shared_ptr<MappedFileRef>& handle);
// Deletes the ".fa" file of the uuid when nothing holds it and it is not a complete file of
// these counts (cut short, of another magic or other counts), so that a build writes it anew
// instead of trusting it.
void discardUntrustedFrameArrayFile(std::uint32_t frameArrayId, const QString& folder,
                                    const QUuid& uuid, std::uint32_t channelsPerFrame,
                                    std::uint32_t frameCount);
// The byte runs of a controller's filtered frames: one run per group of marked cells (a cell
// holding an element of the set) whose first pixels are adjacent in the writer's layout of the
// cells, three bytes per marked cell in cell order. A marked cell without a pixel gets a run
// outside every frame (its bytes stay 0).
std::vector<FrameRun> filteredFrameRuns(const PixelOccupancy::Cells& cells,
                                        const boost::dynamic_bitset<>& controllerElements);
// Makes the controller's ".ffa" file from the frame array's ".fa" file.
bool filterFrameArray(std::uint32_t frameArrayId, const QString& folder, const QUuid& uuid,
                      std::uint32_t controllerId, const PixelOccupancy::Cells& cells,
                      const boost::dynamic_bitset<>& controllerElements);
// Copies the runs of every source frame into a new ".ffa" file of `channels` bytes per frame
// and records it in the controller's slot; true when the file is there afterwards.
bool createFilteredFrameArrayFile(std::uint32_t frameArrayId, const QString& folder,
                                  const QUuid& uuid, std::uint32_t controllerId,
                                  std::uint32_t channels, const std::vector<FrameRun>& runs);
void removeFilteredFrameArrayFile(std::uint32_t frameArrayId, const QString& folder,
                                  std::uint32_t controllerId);
// ".fa" -> ".dfa" and ".ffa" -> ".dffa" while the frame array is deleted, and back.
void setAsideFrameArrayFiles(std::uint32_t frameArrayId, const QString& folder);
void restoreFrameArrayFiles(std::uint32_t frameArrayId, const QString& folder);
// Empties the table unless keepEntries is set.
void clearFrameArrayFileTable(bool keepEntries);

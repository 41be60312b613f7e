#include "model/legacy_dali_patch_list.h"

#include "model/legacy_streamed_data.h"

#include "archive/in_stream.h"
#include "archive/registry.h"
#include "archive/stream_containers.h"

#include <algorithm>
#include <limits>

namespace {

LegacyDaliPatchEntry readDaliPatchListElement(InStream& in)
{
    if (in.version <= lastVersionWithDaliPatchIds) {
        quint32 fixtureId = LegacyDaliPatchEntry::noFixture;
        in >> fixtureId;
        Archive::StreamDetail::checkElement(in);
        return LegacyDaliPatchEntry(fixtureId, 1);
    }
    LegacyDaliPatchEntry entry;
    in.readOpeningTag(LegacyDaliPatchEntry::staticTypeCode());
    entry.streamIn(in);
    in.readClosingTag(LegacyDaliPatchEntry::staticTypeCode());
    return entry;
}

} // namespace

void readLegacyDaliPatchList(InStream& in)
{
    if (in.version > lastVersionWithDaliPatchList)
        return;
    std::vector<LegacyDaliPatchEntry> entries;
    in.readOpeningTag(Archive::Codes::Vector);
    const quint32 count = Archive::StreamDetail::readCount(in);
    for (quint32 i = 0; i < count; ++i)
        entries.push_back(readDaliPatchListElement(in));
    in.readClosingTag(Archive::Codes::Vector);
    if (const std::shared_ptr<LegacyStreamedData> legacy = LegacyStreamedData::fromStream(in))
        legacy->daliPatchLists[LegacyStreamedData::objectIdOf(in)] = std::move(entries);
}

std::vector<PatchRecord>
legacyDaliPatchRecords(const std::vector<LegacyDaliPatchEntry>& entries,
                       const std::function<std::uint32_t(std::uint32_t fixtureId)>& firstElementOf)
{
    std::vector<PatchRecord> records;
    // A first channel is 16-bit: positions past it cannot be addressed.
    const std::size_t addressable = std::min<std::size_t>(
        entries.size(), std::size_t(std::numeric_limits<std::uint16_t>::max()) + 1);
    for (std::size_t position = 0; position < addressable; ++position) {
        const LegacyDaliPatchEntry& entry = entries[position];
        if (entry.fixtureId == LegacyDaliPatchEntry::noFixture)
            continue;
        const std::uint32_t element = firstElementOf(entry.fixtureId);
        if (element == 0xFFFFFFFFu)
            continue;
        records.emplace_back(element, static_cast<std::uint32_t>(entry.slot),
                             static_cast<std::uint16_t>(position), std::uint16_t(1));
    }
    return records;
}

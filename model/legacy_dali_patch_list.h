// The old patch list of a DALI interface (archives up to version 363) and its conversion.
//
// `readLegacyDaliPatchList` is called by the DALI interface's reader after its number and name.
// It reads the list (block 6 of block-400 entries from version 166, block 6 of bare fixture ids,
// each with slot 1, before) and files it in the load's `LegacyStreamedData` under the id of the
// object being read; without a collector the list is read and dropped. From version 364 on
// there is no list and nothing is read.
//
// `legacyDaliPatchRecords` is the fix-ups' conversion of one list: the position of an entry is
// its short address, so an entry without a fixture makes no record but still takes its place.
#pragma once

#include "model/legacy_dali_patch_entry.h"
#include "model/patch_record.h"

#include <cstdint>
#include <functional>
#include <vector>

class InStream;

// The last archive version whose DALI interfaces keep a patch list.
constexpr std::uint16_t lastVersionWithDaliPatchList = 363;
// The last archive version whose list holds bare fixture ids.
constexpr std::uint16_t lastVersionWithDaliPatchIds = 165;

void readLegacyDaliPatchList(InStream& in);

// One patch record per entry with a fixture whose first element firstElementOf gives (an
// answer of 0xFFFFFFFF, a fixture without elements, makes none): that element, the entry's slot
// (its low 32 bits), the position as first channel and one channel.
std::vector<PatchRecord>
legacyDaliPatchRecords(const std::vector<LegacyDaliPatchEntry>& entries,
                       const std::function<std::uint32_t(std::uint32_t fixtureId)>& firstElementOf);

// What the fixture painter needs of the patch model (member 61): the fixture a patch record
// belongs to. The patch model implements it beside EngineService; while the slot is empty no
// record is found.
#pragma once

#include <cstdint>

class TovikAppEngine;

class PatchRecordLookup
{
public:
    static constexpr int member = 61;

    virtual ~PatchRecordLookup();

    // The fixture of the record; -1 when the model holds no such record.
    virtual std::int64_t fixtureOfRecord(std::uint32_t recordId) const = 0;
};

// The fixture of the record in the engine's patch model; -1 when the record or the model is
// not there.
std::int64_t enginePatchRecordFixture(const TovikAppEngine& engine, std::uint32_t recordId);

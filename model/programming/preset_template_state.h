// The project's map from each preset template it uses to that template's 16-bit preset template
// id; preset values remember the id of the template they were made from. One object, in typed
// array 0. Built-in templates are named by UUIDs of the form
// 00000030-0000-8000-8000-0000xxxxxxxx, x the template number.
#pragma once

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QUuid>

#include <cstdint>
#include <map>

namespace PresetTemplates {
using PresetTemplateId = std::uint16_t;
} // namespace PresetTemplates

class PresetTemplateState : public Archive::ObjectBase
{
public:
    using TemplateIds = std::map<QUuid, PresetTemplates::PresetTemplateId>;

    // The project's only instance.
    static constexpr Archive::ObjectId fixedId = 18;

    static int staticTypeCode() { return 502; }

    TemplateIds templateIds;

    bool operator==(const PresetTemplateState& other) const
    {
        return templateIds == other.templateIds;
    }
    bool operator!=(const PresetTemplateState& other) const { return !(*this == other); }

    // A map block: count, then per entry the UUID and the id. Reading replaces the map; a UUID
    // stored twice keeps the id read last.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    PresetTemplateState* clone() const override;
};

template <> inline Archive::ArrayId getArrayIdForType<PresetTemplateState>()
{
    return 0;
}

// The built-in template UUID of a template number.
QUuid presetUuidFromNumber(std::uint32_t number);
// The template number of a built-in template UUID (first four bytes 00 00 00 30), else -1.
std::int32_t presetNumberFromUuid(const QUuid& uuid);
// The id for a newly used template: 0 for an empty map, else the largest id + 1. When that
// wraps onto an id in use, the lowest unused id instead (0 when every id is taken).
PresetTemplates::PresetTemplateId nextFreePresetKey(const PresetTemplateState& state);

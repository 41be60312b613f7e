// The IO-module part of a trigger, condition or action of an IO-module type: which type of the
// owning module it is (its project-unique type id, 0xFFFF for none), which module instance it
// addresses (-1 for any) and the values of the type's properties by name. Holders keep it
// through a shared pointer and give each copy its own.
//
// Stored without a tag of its own: u16 type id, u32 instance id, then the properties as a map
// block of QString names and QVariant values; property values of the IO-module program types
// read and write back unchanged, any other program type fails the read.
#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <map>

class InStream;
class OutStream;

class IoMTriggerData
{
public:
    using Properties = std::map<QString, QVariant>;
    static constexpr std::uint16_t noType = 0xFFFF;
    static constexpr std::uint32_t anyInstance = 0xFFFFFFFFu;

    void write(OutStream& out) const;
    // Empties the properties first.
    void read(InStream& in);

    bool operator==(const IoMTriggerData& other) const;
    bool operator!=(const IoMTriggerData& other) const { return !(*this == other); }

    std::uint16_t typeId = noType;
    std::uint32_t instanceId = anyInstance;
    Properties propertyValues;
};

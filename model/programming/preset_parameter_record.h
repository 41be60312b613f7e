// The parameter record of one preset type: the typed part of a preset instance's value that
// `PresetParameterValue` owns, creates, copies, compares, merges, applies and streams by the
// value's type. Each record class derives from `PresetParameterRecord` and attaches its default
// record to its type codes from its own source file:
//     const PresetParameterRecords::Registrar rippleRecordRegistrar(
//         217, &PresetParameterRecords::makeRecord<RippleParams>);
// One class may serve several codes (White and Colour share one record). Types without a
// registered record carry no payload; the scene and DALI types keep their small values inside
// `PresetParameterValue` itself.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class ContourParameters;
class InStream;
class OutStream;

class PresetParameterRecord
{
public:
    PresetParameterRecord() = default;
    virtual ~PresetParameterRecord();

    // A deep copy, member by member.
    virtual std::unique_ptr<PresetParameterRecord> clone() const = 0;

    // The record's fields in stream order, as they follow the value's type and template id.
    // The stream's version selects older layouts; records of streams up to version 350 take
    // their colours from the element's legacy colour list (`legacyElementColours`).
    virtual void read(InStream& in) = 0;
    virtual void write(OutStream& out) const = 0;

    // The callers below always pass a record of the same type as this one.
    virtual bool equals(const PresetParameterRecord& other) const = 0;
    // Folds other into this record: every field that differs takes its mixed marker.
    virtual void mergeMixed(const PresetParameterRecord& other) = 0;
    // Copies every field of a merged record that does not hold its mixed marker.
    virtual void applyDefined(const PresetParameterRecord& merged) = 0;
    // Whether a field that shapes the pre-rendered frames differs; false for the types that
    // have no frame array.
    virtual bool frameArrayDiffers(const PresetParameterRecord& other) const;

    // The `DmxRecording` a recording record plays; -1 for every other record.
    virtual std::int32_t recordingId() const;
    // The embedded spatial layout of the 2D records that carry one, null for the others; the
    // value converts its angle for older projects after the record has been read.
    virtual ContourParameters* contourParameters();

protected:
    PresetParameterRecord(const PresetParameterRecord&) = default;
    PresetParameterRecord& operator=(const PresetParameterRecord&) = default;
};

namespace PresetParameterRecords {

// Makes the default record of a type.
using Factory = std::unique_ptr<PresetParameterRecord> (*)();

template <class T> std::unique_ptr<PresetParameterRecord> makeRecord()
{
    return std::make_unique<T>();
}

// Attaches the default record of a preset type. A type registered twice throws
// std::logic_error "Duplicate preset parameter record for type %1" and keeps the first.
void registerRecord(std::int32_t type, Factory factory);
// The default record of a type; null for a type without a registered record.
std::unique_ptr<PresetParameterRecord> create(std::int32_t type);
bool hasRecord(std::int32_t type);
// The types that have a record, ascending.
std::vector<std::int32_t> registeredTypes();

// Registers from a static initialiser in the record's source file.
class Registrar
{
public:
    Registrar(std::int32_t type, Factory factory) { registerRecord(type, factory); }
};

} // namespace PresetParameterRecords

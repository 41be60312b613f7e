// The preset part of a preset instance: its type, the preset template it was made from and the
// type's parameter record, which the value owns. Changing the type destroys the old record and
// creates the new type's default one. The record classes plug in through
// `PresetParameterRecords`; the scene type (100) and the DALI types 300, 301 and 303 keep their
// small values here, inline.
#pragma once

#include "model/programming/preset_parameter_record.h"
#include "model/programming/timeline_el_type.h"

#include <cstdint>
#include <memory>

class InStream;
class OutStream;
class QByteArray;

class PresetParameterValue
{
public:
    static constexpr std::uint16_t noPresetTemplate = 0xFFFF;
    // Mixed markers of the inline values.
    static constexpr std::uint32_t mixedStaticScene = 0xFFFFFFFFu;
    static constexpr std::uint8_t mixedDaliByte = 255;
    static constexpr std::uint8_t mixedDaliFadeTimeIndex = 16;
    static constexpr std::uint16_t mixedDaliColourTemperature = 256;

    // Type -1, no template, no payload.
    PresetParameterValue() = default;
    // Takes the source's type (with its default payload), template id and payload contents.
    PresetParameterValue(const PresetParameterValue& other);
    PresetParameterValue& operator=(const PresetParameterValue& other);
    PresetParameterValue(PresetParameterValue&& other) noexcept;
    PresetParameterValue& operator=(PresetParameterValue&& other) noexcept;
    ~PresetParameterValue();

    std::int32_t type() const { return m_type; }
    // Nothing happens for the current type; otherwise the payload is replaced by the new type's
    // default one and the template id becomes 0xFFFF.
    void setType(std::int32_t type);

    // The key of the preset template (0xFFFF: none).
    std::uint16_t presetTemplateId() const { return m_presetTemplateId; }
    void setPresetTemplateId(std::uint16_t id) { m_presetTemplateId = id; }

    // The parameter record; null for the inline types and the types without one.
    PresetParameterRecord* record() { return m_record.get(); }
    const PresetParameterRecord* record() const { return m_record.get(); }
    template <class T> T* recordAs() { return dynamic_cast<T*>(m_record.get()); }
    template <class T> const T* recordAs() const { return dynamic_cast<const T*>(m_record.get()); }

    // Type 100: the `StaticScene` played.
    std::uint32_t staticSceneId() const { return m_staticSceneId; }
    void setStaticSceneId(std::uint32_t id) { m_staticSceneId = id; }
    // Types 300 and 301: the level or scene number, and the DALI fade-time index; type 303: its
    // first byte, the colour temperature (0 to 255) and the fade-time index. Types 300 and 301
    // store value and index as one uint16 (value in the high byte).
    std::uint8_t daliValue() const { return m_daliValue; }
    void setDaliValue(std::uint8_t value) { m_daliValue = value; }
    std::uint8_t daliFadeTimeIndex() const { return m_daliFadeTimeIndex; }
    void setDaliFadeTimeIndex(std::uint8_t index) { m_daliFadeTimeIndex = index; }
    std::uint16_t daliColourTemperature() const { return m_daliColourTemperature; }
    void setDaliColourTemperature(std::uint16_t temperature)
    {
        m_daliColourTemperature = temperature;
    }

    // False when the types differ and for two values of type -1; otherwise the type's own
    // comparison (equal for a type without payload).
    bool operator==(const PresetParameterValue& other) const;
    bool operator!=(const PresetParameterValue& other) const { return !(*this == other); }

    // Both of the same type (the callers check it): the template id becomes 0xFFFF when it
    // differs, then the payloads merge.
    void mergeMixed(const PresetParameterValue& other);
    // Both of the same type (the callers check it): the template id unless 0xFFFF, then the
    // payload's defined fields.
    void applyDefined(const PresetParameterValue& merged);
    // Same type and the type's frame-array comparison reports a difference.
    bool frameArrayDiffers(const PresetParameterValue& other) const;

    // uint32 type, uint16 template id, then the payload.
    void write(OutStream& out) const;
    // The payload alone, in its newest layout.
    void writePayload(OutStream& out) const;
    // Takes a type read from a stream with a fresh default payload (stored type 0 becomes 11)
    // and no template id.
    void setStoredType(std::int32_t storedType);
    // Reads the payload of the stored type (the value has taken it with `setStoredType`), with
    // the conversions of older archive versions.
    void readPayload(InStream& in, std::int32_t storedType);

private:
    bool hasInlinePayload() const;
    void resetInline();
    void readInlinePayload(InStream& in);
    void readLegacyWhite(InStream& in);
    void fillRecordFrom(const QByteArray& newestLayout);
    void convertContourAngle(const InStream& in);

    std::unique_ptr<PresetParameterRecord> m_record;
    std::int32_t m_type = NoPresetType;
    std::uint32_t m_staticSceneId = 0;
    std::uint16_t m_daliColourTemperature = 0;
    std::uint8_t m_daliValue = 0;
    std::uint8_t m_daliFadeTimeIndex = 0;
    std::uint16_t m_presetTemplateId = noPresetTemplate;
};

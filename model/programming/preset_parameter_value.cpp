#include "model/programming/preset_parameter_value.h"

#include "archive/binary_in_stream.h"
#include "archive/binary_out_stream.h"
#include "archive/in_stream.h"
#include "archive/out_stream.h"

#include <QBuffer>
#include <QByteArray>

#include <algorithm>
#include <utility>

namespace {

// Archive versions at which the stored form of a payload changed.
constexpr quint16 lastVersionWithOldWhiteLayout = 110;
constexpr quint16 lastVersionWithByteColourTemperature = 304;
constexpr quint16 lastVersionWithMirroredContourAngle = 438;

bool isDaliLevelType(std::int32_t type)
{
    return type == DaliSetLevelPresetType || type == DaliRecallScenePresetType;
}

bool hasMirroredContourAngle(std::int32_t type)
{
    return type == Rainbow2DPresetType || type == Gradient2DPresetType ||
           type == Wave2DPresetType || type == Chase2DPresetType || type == Burst2DPresetType;
}

template <class T> void mergeInlineField(T& field, T other, T marker)
{
    if (field != other)
        field = marker;
}

template <class T> void applyInlineField(T& field, T merged, T marker)
{
    if (merged != marker)
        field = merged;
}

// The default colour in its in-place stream form: red, green, blue 0, fourth 255, fifth 128,
// mask 0x18.
void writeDefaultColourBytes(OutStream& out)
{
    out << quint8(0) << quint8(0) << quint8(0) << quint8(255) << quint8(128) << quint8(0x18);
}

} // namespace

PresetParameterValue::PresetParameterValue(const PresetParameterValue& other)
{
    *this = other;
}

PresetParameterValue& PresetParameterValue::operator=(const PresetParameterValue& other)
{
    if (this == &other)
        return *this;
    setType(other.m_type);
    m_presetTemplateId = other.m_presetTemplateId;
    m_record = other.m_record ? other.m_record->clone() : nullptr;
    m_staticSceneId = other.m_staticSceneId;
    m_daliColourTemperature = other.m_daliColourTemperature;
    m_daliValue = other.m_daliValue;
    m_daliFadeTimeIndex = other.m_daliFadeTimeIndex;
    return *this;
}

PresetParameterValue::PresetParameterValue(PresetParameterValue&& other) noexcept
{
    *this = std::move(other);
}

PresetParameterValue& PresetParameterValue::operator=(PresetParameterValue&& other) noexcept
{
    if (this == &other)
        return *this;
    m_record = std::move(other.m_record);
    m_type = other.m_type;
    m_presetTemplateId = other.m_presetTemplateId;
    m_staticSceneId = other.m_staticSceneId;
    m_daliColourTemperature = other.m_daliColourTemperature;
    m_daliValue = other.m_daliValue;
    m_daliFadeTimeIndex = other.m_daliFadeTimeIndex;
    other.m_type = NoPresetType;
    other.m_presetTemplateId = noPresetTemplate;
    other.resetInline();
    return *this;
}

PresetParameterValue::~PresetParameterValue() = default;

void PresetParameterValue::resetInline()
{
    m_staticSceneId = 0;
    m_daliColourTemperature = 0;
    m_daliValue = 0;
    m_daliFadeTimeIndex = 0;
}

void PresetParameterValue::setType(std::int32_t type)
{
    if (type == m_type)
        return;
    m_record.reset();
    m_type = type;
    m_presetTemplateId = noPresetTemplate;
    resetInline();
    m_record = PresetParameterRecords::create(type);
}

bool PresetParameterValue::hasInlinePayload() const
{
    return m_type == ScenePresetType || isDaliLevelType(m_type) ||
           m_type == DaliSetColourTemperaturePresetType;
}

bool PresetParameterValue::operator==(const PresetParameterValue& other) const
{
    if (m_type != other.m_type || m_type == NoPresetType)
        return false;
    if (m_type == ScenePresetType)
        return m_staticSceneId == other.m_staticSceneId;
    if (isDaliLevelType(m_type))
        return m_daliValue == other.m_daliValue && m_daliFadeTimeIndex == other.m_daliFadeTimeIndex;
    if (m_type == DaliSetColourTemperaturePresetType)
        return m_daliValue == other.m_daliValue &&
               m_daliColourTemperature == other.m_daliColourTemperature &&
               m_daliFadeTimeIndex == other.m_daliFadeTimeIndex;
    if (m_record && other.m_record)
        return m_record->equals(*other.m_record);
    return !m_record && !other.m_record;
}

void PresetParameterValue::mergeMixed(const PresetParameterValue& other)
{
    if (other.m_type != m_type)
        return;
    mergeInlineField(m_presetTemplateId, other.m_presetTemplateId, noPresetTemplate);
    if (m_type == ScenePresetType) {
        mergeInlineField(m_staticSceneId, other.m_staticSceneId, mixedStaticScene);
    } else if (isDaliLevelType(m_type) || m_type == DaliSetColourTemperaturePresetType) {
        mergeInlineField(m_daliValue, other.m_daliValue, mixedDaliByte);
        mergeInlineField(m_daliFadeTimeIndex, other.m_daliFadeTimeIndex, mixedDaliFadeTimeIndex);
        if (m_type == DaliSetColourTemperaturePresetType)
            mergeInlineField(m_daliColourTemperature, other.m_daliColourTemperature,
                             mixedDaliColourTemperature);
    } else if (m_record && other.m_record) {
        m_record->mergeMixed(*other.m_record);
    }
}

void PresetParameterValue::applyDefined(const PresetParameterValue& merged)
{
    if (merged.m_type != m_type)
        return;
    if (merged.m_presetTemplateId != noPresetTemplate)
        m_presetTemplateId = merged.m_presetTemplateId;
    if (m_type == ScenePresetType) {
        applyInlineField(m_staticSceneId, merged.m_staticSceneId, mixedStaticScene);
    } else if (isDaliLevelType(m_type) || m_type == DaliSetColourTemperaturePresetType) {
        applyInlineField(m_daliValue, merged.m_daliValue, mixedDaliByte);
        applyInlineField(m_daliFadeTimeIndex, merged.m_daliFadeTimeIndex, mixedDaliFadeTimeIndex);
        if (m_type == DaliSetColourTemperaturePresetType)
            applyInlineField(m_daliColourTemperature, merged.m_daliColourTemperature,
                             mixedDaliColourTemperature);
    } else if (m_record && merged.m_record) {
        m_record->applyDefined(*merged.m_record);
    }
}

bool PresetParameterValue::frameArrayDiffers(const PresetParameterValue& other) const
{
    if (m_type != other.m_type || !m_record || !other.m_record)
        return false;
    return m_record->frameArrayDiffers(*other.m_record);
}

void PresetParameterValue::write(OutStream& out) const
{
    out << static_cast<quint32>(m_type) << static_cast<quint16>(m_presetTemplateId);
    writePayload(out);
}

void PresetParameterValue::writePayload(OutStream& out) const
{
    if (m_type == ScenePresetType) {
        out << static_cast<quint32>(m_staticSceneId);
    } else if (isDaliLevelType(m_type)) {
        out << static_cast<quint16>((m_daliValue << 8) | m_daliFadeTimeIndex);
    } else if (m_type == DaliSetColourTemperaturePresetType) {
        out << static_cast<quint8>(m_daliValue) << static_cast<quint16>(m_daliColourTemperature)
            << static_cast<quint8>(m_daliFadeTimeIndex);
    } else if (m_record) {
        m_record->write(out);
    }
}

void PresetParameterValue::setStoredType(std::int32_t storedType)
{
    setType(NoPresetType);
    setType(storedType == LegacyColourPresetType ? std::int32_t(ColourPresetType) : storedType);
}

void PresetParameterValue::readInlinePayload(InStream& in)
{
    if (m_type == ScenePresetType) {
        quint32 id = 0;
        in >> id;
        m_staticSceneId = id;
    } else if (isDaliLevelType(m_type)) {
        quint16 word = 0;
        in >> word;
        m_daliValue = quint8(word >> 8);
        m_daliFadeTimeIndex = quint8(word & 0xFF);
    } else {
        quint8 value = 0, index = 0;
        quint16 temperature = 0;
        in >> value;
        if (in.version <= lastVersionWithByteColourTemperature) {
            quint8 stored = 0;
            in >> stored;
            temperature = stored;
        } else {
            in >> temperature;
        }
        in >> index;
        m_daliValue = value;
        m_daliColourTemperature = temperature;
        m_daliFadeTimeIndex = index;
    }
}

void PresetParameterValue::fillRecordFrom(const QByteArray& newestLayout)
{
    if (!m_record)
        return;
    QByteArray bytes = newestLayout;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    BinaryInStream in(&buffer);
    m_record->read(in);
}

// Type 8 before version 111: level, amount, a bool, uint32, two uint16, uint32, uint8 and two
// uint16, which become a white colour and the fields after it in today's order.
void PresetParameterValue::readLegacyWhite(InStream& in)
{
    quint16 level = 0, amount = 0, w1 = 0, w2 = 0, w3 = 0, w4 = 0;
    quint32 u1 = 0, u2 = 0;
    quint8 c = 0;
    bool b = false;
    in >> level >> amount >> b >> u1 >> w1 >> w2 >> u2 >> c >> w3 >> w4;
    in.throwIfFailed();

    quint32 channel = 255;
    if (w1 == 0) {
        const quint32 scale = (quint32(level) * 65536u) / 255u;
        channel = (scale * 255u + 32768u) / 65536u;
    }
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        BinaryOutStream out(InStream::NoVersion, &buffer);
        out << quint8(channel) << quint8(channel) << quint8(channel) << quint8(255)
            << quint8(std::min<quint16>(amount, 255)) << quint8(0x1F);
        out << b << u1 << w1 << level << w2 << u2 << c << w3 << w4;
    }
    fillRecordFrom(bytes);
}

void PresetParameterValue::readPayload(InStream& in, std::int32_t storedType)
{
    if (storedType == LegacyColourPresetType) {
        // Nothing of it is stored: the colour record with a period of one second.
        QByteArray bytes;
        {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            BinaryOutStream out(InStream::NoVersion, &buffer);
            writeDefaultColourBytes(out);
            out << true << quint32(1000) << quint16(0) << quint16(128) << quint16(128) << quint32(0)
                << quint8(0) << quint16(1) << quint16(1);
        }
        fillRecordFrom(bytes);
        return;
    }
    if (storedType == WhitePresetType && in.version <= lastVersionWithOldWhiteLayout) {
        readLegacyWhite(in);
        return;
    }
    if (hasInlinePayload()) {
        readInlinePayload(in);
    } else if (m_record) {
        m_record->read(in);
        convertContourAngle(in);
    }
    in.throwIfFailed();
}

void PresetParameterValue::convertContourAngle(const InStream& in)
{
    if (in.version > lastVersionWithMirroredContourAngle || !hasMirroredContourAngle(m_type))
        return;
    ContourParameters* contour = m_record->contourParameters();
    if (!contour)
        return;
    // Filled in with the contour record.
}

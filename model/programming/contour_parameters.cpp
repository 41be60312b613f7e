#include "model/programming/contour_parameters.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/registry.h"

namespace {

const Archive::ModelFactoryRegistrar
    contourParametersRegistrar(ContourParameters::staticTypeCode(),
                               &Archive::newInstance<ContourParameters>);

constexpr quint16 lastVersionWithDeepNoise = 83;
constexpr std::uint16_t deepestNoise = 8;

// One setting of a group: the words it spans and its mixed marker.
struct ContourField
{
    int firstWord;
    int wordCount;
    std::uint32_t marker;
};

constexpr ContourField rampFields[] = {{0, 1, 0xFFFF}, {1, 1, 0x7FFF}, {2, 2, 0}, {4, 1, 3}};
constexpr ContourField noiseFields[] = {
    {0, 1, 0xFFFF}, {1, 1, 0xFFFF}, {2, 1, 0xFFFF}, {3, 1, 0xFFFF}};
constexpr ContourField valueFields[] = {{0, 2, 0x20000}};

struct ContourFieldList
{
    const ContourField* begin;
    const ContourField* end;
};

ContourFieldList fieldsOf(ContourParameters::Group group)
{
    switch (group) {
    case ContourParameters::RampGroup:
        return {std::begin(rampFields), std::end(rampFields)};
    case ContourParameters::NoiseGroup:
        return {std::begin(noiseFields), std::end(noiseFields)};
    case ContourParameters::ValueGroup:
        return {std::begin(valueFields), std::end(valueFields)};
    default:
        return {nullptr, nullptr};
    }
}

std::uint32_t fieldValue(const std::array<std::uint16_t, 5>& words, const ContourField& field)
{
    std::uint32_t value = words[std::size_t(field.firstWord)];
    if (field.wordCount == 2)
        value |= std::uint32_t(words[std::size_t(field.firstWord) + 1]) << 16;
    return value;
}

void setFieldValue(std::array<std::uint16_t, 5>& words, const ContourField& field,
                   std::uint32_t value)
{
    words[std::size_t(field.firstWord)] = std::uint16_t(value);
    if (field.wordCount == 2)
        words[std::size_t(field.firstWord) + 1] = std::uint16_t(value >> 16);
}

} // namespace

ContourParameters::Group ContourParameters::groupOf(std::uint16_t type)
{
    switch (type) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 6:
    case 8:
        return RampGroup;
    case 4:
    case 5:
        return NoiseGroup;
    case 7:
        return ValueGroup;
    default:
        return NoSettings;
    }
}

void ContourParameters::setRepeatCount(std::uint32_t count)
{
    words[2] = std::uint16_t(count);
    words[3] = std::uint16_t(count >> 16);
}

void ContourParameters::setValue(std::uint32_t value)
{
    words[0] = std::uint16_t(value);
    words[1] = std::uint16_t(value >> 16);
}

bool ContourParameters::operator==(const ContourParameters& other) const
{
    if (type != other.type)
        return false;
    const ContourFieldList fields = fieldsOf(groupOf(type));
    if (fields.begin == nullptr)
        return false;
    for (const ContourField* field = fields.begin; field != fields.end; ++field)
        if (fieldValue(words, *field) != fieldValue(other.words, *field))
            return false;
    return true;
}

void ContourParameters::mergeMixed(const ContourParameters& other)
{
    if (type != other.type) {
        type = MixedType;
        return;
    }
    const ContourFieldList fields = fieldsOf(groupOf(type));
    for (const ContourField* field = fields.begin; field != fields.end; ++field)
        if (fieldValue(words, *field) != fieldValue(other.words, *field))
            setFieldValue(words, *field, field->marker);
}

void ContourParameters::applyDefined(const ContourParameters& merged)
{
    if (merged.type == MixedType)
        return;
    type = merged.type;
    const ContourFieldList fields = fieldsOf(groupOf(type));
    for (const ContourField* field = fields.begin; field != fields.end; ++field) {
        const std::uint32_t value = fieldValue(merged.words, *field);
        if (value != field->marker && value != fieldValue(words, *field))
            setFieldValue(words, *field, value);
    }
}

void ContourParameters::write(OutStream& out) const
{
    out << quint16(type);
    switch (groupOf(type)) {
    case RampGroup:
        out << quint16(angle()) << qint16(secondValue()) << quint32(repeatCount())
            << quint16(repeatStyle());
        break;
    case NoiseGroup:
        out << quint16(xScale()) << quint16(yScale()) << quint16(depth()) << quint16(seed());
        break;
    case ValueGroup:
        out << quint32(value());
        break;
    case NoSettings:
        break;
    }
}

void ContourParameters::read(InStream& in)
{
    quint16 storedType = 0;
    in >> storedType;
    in.throwIfFailed();
    type = storedType;
    switch (groupOf(type)) {
    case RampGroup: {
        quint16 storedAngle = 0;
        qint16 second = 0;
        quint32 count = 0;
        quint16 style = 0;
        in >> storedAngle >> second >> count >> style;
        setAngle(storedAngle);
        setSecondValue(second);
        setRepeatCount(count);
        setRepeatStyle(style);
        break;
    }
    case NoiseGroup: {
        quint16 x = 0;
        quint16 y = 0;
        quint16 storedDepth = 0;
        quint16 storedSeed = 0;
        in >> x >> y >> storedDepth >> storedSeed;
        if (in.version <= lastVersionWithDeepNoise && storedDepth > deepestNoise)
            storedDepth = deepestNoise;
        setXScale(x);
        setYScale(y);
        setDepth(storedDepth);
        setSeed(storedSeed);
        break;
    }
    case ValueGroup: {
        quint32 stored = 0;
        in >> stored;
        setValue(stored);
        break;
    }
    case NoSettings:
        break;
    }
    in.throwIfFailed();
}

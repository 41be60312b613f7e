#include "model/programming/custom_preset_value.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    customPresetValueRegistrar(CustomPresetValue::staticTypeCode(),
                               &Archive::newInstance<CustomPresetValue>);

} // namespace

CustomPresetValue::CustomPresetValue(const CustomPresetValue& other)
    : attribute(other.attribute), kind(other.kind), switchValue(other.switchValue),
      integers(other.integers), reals(other.reals), realByte(other.realByte), rgb(other.rgb),
      gradient(other.gradient ? std::make_unique<ColourGradient>(*other.gradient) : nullptr),
      common(other.common)
{
}

CustomPresetValue& CustomPresetValue::operator=(const CustomPresetValue& other)
{
    if (this != &other) {
        CustomPresetValue copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void CustomPresetValue::setKind(std::int32_t newKind)
{
    kind = newKind;
    gradient = kind == Gradient ? std::make_unique<ColourGradient>() : nullptr;
}

bool CustomPresetValue::payloadEqual(const CustomPresetValue& other) const
{
    switch (kind) {
    case Switch:
        return switchValue == other.switchValue;
    case Integer:
        return integers == other.integers;
    case Real:
        return reals[0] == other.reals[0] && reals[1] == other.reals[1] &&
               reals[2] == other.reals[2] && realByte == other.realByte;
    case Colour:
        return rgb == other.rgb;
    case Gradient:
        return gradient && other.gradient ? *gradient == *other.gradient
                                          : !gradient && !other.gradient;
    default:
        return false;
    }
}

bool CustomPresetValue::operator==(const CustomPresetValue& other) const
{
    return attribute == other.attribute && kind == other.kind && payloadEqual(other);
}

bool CustomPresetValue::operator!=(const CustomPresetValue& other) const
{
    if (attribute != other.attribute || kind != other.kind)
        return true;
    if (kind < Switch || kind > Gradient)
        return false;
    return !payloadEqual(other);
}

void CustomPresetValue::write(OutStream& out) const
{
    out << quint16(attribute) << quint16(kind);
    switch (kind) {
    case Switch:
        out << switchValue;
        break;
    case Integer:
        for (std::int32_t value : integers)
            out << qint32(value);
        break;
    case Real:
        out << reals[0] << reals[1] << reals[2] << quint8(realByte);
        break;
    case Colour:
        out << quint8(rgb[0]) << quint8(rgb[1]) << quint8(rgb[2]);
        break;
    case Gradient:
        Archive::writeValue(out, gradient ? *gradient : ColourGradient());
        break;
    default:
        break;
    }
}

void CustomPresetValue::read(InStream& in)
{
    quint16 storedKind = 0;
    in >> attribute >> storedKind;
    Archive::StreamDetail::checkElement(in);
    setKind(storedKind);
    switch (kind) {
    case Switch:
        in >> switchValue;
        break;
    case Integer:
        for (std::int32_t& value : integers)
            in >> value;
        break;
    case Real:
        in >> reals[0] >> reals[1] >> reals[2] >> realByte;
        break;
    case Colour:
        in >> rgb[0] >> rgb[1] >> rgb[2];
        break;
    case Gradient:
        Archive::readValue(in, *gradient);
        break;
    default:
        break;
    }
    Archive::StreamDetail::checkElement(in);
}

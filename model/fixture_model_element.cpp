#include "model/fixture_model_element.h"

#include "model/legacy_streamed_data.h"
#include "model/well_known_function.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <QtGlobal>

#include <utility>

namespace {

const Archive::ModelFactoryRegistrar
    fixtureModelElementRegistrar(FixtureModelElement::staticTypeCode(),
                                 &Archive::newInstance<FixtureModelElement>);

constexpr double positionFullScale = 6553500.0;

bool isColourComponent(std::uint32_t function)
{
    return function == FunctionCyan || function == FunctionMagenta || function == FunctionYellow;
}

} // namespace

const Parameter* FixtureModelElement::parameter(std::uint32_t function) const
{
    const auto found = parameters.find(function);
    return found == parameters.end() ? nullptr : &found->second;
}

int FixtureModelElement::footprint(int group, bool withConstants) const
{
    int channels = 0;
    for (const PatchPointData& point : patchPoints)
        if (group < 0 || point.group == group)
            channels += point.channels;
    if (!withConstants)
        for (const ConstChanInfo& constant : constants)
            if (group < 0 || patchGroupOfChannel(constant.channel) == group)
                --channels;
    return channels;
}

int FixtureModelElement::patchGroupOfChannel(int channel) const
{
    int total = 0;
    for (const PatchPointData& point : patchPoints) {
        total += point.channels;
        if (total > channel)
            return point.group;
    }
    return PatchPointData::noGroup;
}

int FixtureModelElement::highlightBytes(int group, std::uint8_t* buffer, int length) const
{
    if (hasFlag(Unchecked) || buffer == nullptr)
        return 0;
    int start = 0;
    const PatchPointData* point = nullptr;
    for (const PatchPointData& candidate : patchPoints) {
        if (candidate.group == group) {
            point = &candidate;
            break;
        }
        start += candidate.channels;
    }
    if (point == nullptr || point->channels == 0)
        return 0;
    for (const auto& entry : parameters) {
        const Parameter& p = entry.second;
        const int at = int(p.patchOffset) - start;
        if (p.isVirtual || at < 0 || at >= length)
            continue;
        if (!p.is16Bit()) {
            buffer[at] = static_cast<std::uint8_t>(p.highlightValue);
        } else if (at + 1 < length) {
            buffer[at] = static_cast<std::uint8_t>(p.highlightValue & 0xFF);
            buffer[at + 1] = static_cast<std::uint8_t>(p.highlightValue >> 8);
        }
    }
    const auto inPoint = [&](int channel) {
        return channel >= start && channel < start + point->channels && channel - start < length;
    };
    for (const ConstChanInfo& constant : constants)
        if (inPoint(constant.channel))
            buffer[constant.channel - start] = constant.value;
    for (const DuplicateChanInfo& duplicate : duplicates)
        if (inPoint(duplicate.destination) && inPoint(duplicate.source))
            buffer[duplicate.destination - start] = buffer[duplicate.source - start];
    return point->channels;
}

void FixtureModelElement::functionMask(boost::dynamic_bitset<std::uint64_t>& mask) const
{
    for (const auto& entry : parameters) {
        if (entry.first >= mask.size())
            mask.resize(std::size_t(entry.first) + 1);
        mask.set(entry.first);
    }
}

std::vector<std::uint8_t> FixtureModelElement::functionBytes() const
{
    std::vector<std::uint8_t> bytes;
    for (const auto& entry : parameters)
        bytes.push_back(static_cast<std::uint8_t>(entry.first & 0xFF));
    return bytes;
}

bool FixtureModelElement::hasVirtualLowestIntensity() const
{
    return !parameters.empty() && parameters.begin()->first == FunctionIntensity &&
           parameters.begin()->second.isVirtual;
}

bool FixtureModelElement::hasColourMixedIntensity() const
{
    if (parameters.empty() || parameters.begin()->first != FunctionIntensity)
        return false;
    if (parameters.begin()->second.isVirtual)
        return (flags & (ColourMixing | HueTables)) != 0;
    return hasFlag(AddedVirtualParameter);
}

double FixtureModelElement::panAngle(double value) const
{
    return -(value * panRange / positionFullScale) + double(panRange / 2) + panOffset;
}

double FixtureModelElement::tiltAngle(double value) const
{
    const double angle = value * tiltRange / positionFullScale + tiltOffset - double(tiltRange / 2);
    return mirror ? -angle : angle;
}

bool FixtureModelElement::addVirtualParameter(std::uint32_t function, std::uint8_t type,
                                              QString* message)
{
    Parameter added;
    added.type = type;
    added.highlightValue = added.is16Bit() ? 0xFFFF : 0xFF;
    added.isVirtual = true;
    added.ranges.emplace_back(0, added.highlightValue, QString(), ParamRange::Proportional);
    if (!added.check(function, message))
        return false;
    // A parameter the element already has for the function stays in place.
    parameters.emplace(function, std::move(added));
    if (function != FunctionIntensity) {
        flags |= AddedVirtualParameter;
        return true;
    }
    for (auto& entry : parameters)
        if (isColourComponent(entry.first))
            entry.second.colourScaled = true;
    return true;
}

void FixtureModelElement::remapFunctions(const std::map<std::uint32_t, std::uint32_t>& mapping)
{
    ParameterMap remapped;
    for (auto& entry : parameters) {
        const auto found = mapping.find(entry.first);
        if (found == mapping.end()) {
            qWarning("Function not mapped, internal error");
            continue;
        }
        remapped[found->second] = std::move(entry.second);
    }
    parameters = std::move(remapped);
}

std::vector<int> FixtureModelElement::nameableRanges(std::uint32_t function) const
{
    return nameableRanges(function, true);
}

std::vector<int> FixtureModelElement::nameableRanges(std::uint32_t function, bool includeOpen) const
{
    const Parameter* found = parameter(function);
    return found ? found->nameableRanges(includeOpen) : std::vector<int>();
}

void FixtureModelElement::write(OutStream& out) const
{
    out << name << static_cast<quint16>(index) << static_cast<quint16>(secondValue);
    Archive::writeValue(out, parameters);
    Archive::writeValue(out, constants);
    Archive::writeValue(out, duplicates);
    Archive::StreamDetail::writeSequence(out, Archive::Codes::List, patchPoints);
    out << static_cast<quint16>(panRange) << static_cast<quint16>(panOffset)
        << static_cast<quint16>(tiltRange) << static_cast<quint16>(tiltOffset) << mirror
        << static_cast<quint16>(flags);
}

void FixtureModelElement::read(InStream& in)
{
    const std::uint16_t version = in.version;
    quint16 storedIndex = 0, second = 0;
    in >> name >> storedIndex >> second;
    index = storedIndex;
    secondValue = second;
    Archive::readValue(in, parameters);
    Archive::readValue(in, constants);
    duplicates.clear();
    if ((version >= 114 && version <= 119) || version >= 144)
        Archive::readValue(in, duplicates);
    if (version >= 73 && version <= 167)
        readLegacyValues(in);
    Archive::StreamDetail::readSequence<PatchPointData>(in, Archive::Codes::List, patchPoints);
    quint16 pan = 0, panOff = 0, tilt = 0, tiltOff = 0, storedFlags = 0;
    in >> pan >> panOff >> tilt >> tiltOff >> mirror >> storedFlags;
    panRange = pan;
    panOffset = panOff;
    tiltRange = tilt;
    tiltOffset = tiltOff;
    flags = storedFlags;
    if (version <= 61) {
        quint16 dropped = 0;
        in >> dropped >> dropped;
    }
    Archive::StreamDetail::checkElement(in);
    convertLegacy(version);
}

void FixtureModelElement::readLegacyValues(InStream& in)
{
    std::vector<quint16> values;
    Archive::readValue(in, values);
    if (const auto legacy = LegacyStreamedData::fromStream(in))
        legacy->elementDefinitionValues[LegacyStreamedData::objectIdOf(in)] =
            std::vector<std::uint16_t>(values.begin(), values.end());
}

void FixtureModelElement::convertLegacy(std::uint16_t version)
{
    if (version <= 35 && hasFlag(HueSaturationBrightness))
        moveHueParameters();
    else if (version <= 35 && hasFlag(TunableWhite))
        convertTunableWhite();
    if (version <= 255)
        setLegacyHighlights();
    if (version <= 269 && hasFlag(ColourMixing) && hasFlag(HueTables))
        convertHueTableColours();
}

// Hue, saturation and brightness were once stored under the numbers of Warm White, Cool White
// and Hue.
void FixtureModelElement::moveHueParameters()
{
    if (!hasParameter(FunctionWarmWhite) || !hasParameter(FunctionCoolWhite) ||
        !hasParameter(FunctionHue))
        return;
    Parameter hue = parameters[FunctionWarmWhite];
    Parameter saturation = parameters[FunctionCoolWhite];
    Parameter brightness = parameters[FunctionHue];
    parameters.erase(FunctionWarmWhite);
    parameters.erase(FunctionCoolWhite);
    parameters[FunctionHue] = hue;
    parameters[FunctionSaturation] = saturation;
    parameters[FunctionBrightness] = brightness;
}

void FixtureModelElement::convertTunableWhite()
{
    if (hasFlag(SubtractiveWhite)) {
        flags &= ~std::uint16_t(SubtractiveWhite);
        return;
    }
    std::swap(parameters[FunctionWarmWhite], parameters[FunctionCoolWhite]);
}

void FixtureModelElement::setLegacyHighlights()
{
    for (auto& entry : parameters) {
        Parameter& p = entry.second;
        if (p.isVirtual)
            continue;
        const std::uint32_t f = entry.first;
        const bool full = f == FunctionIntensity || f == FunctionBrightness ||
                          (hasFlag(TunableWhite) && (f == FunctionWhite || f == FunctionWarmWhite ||
                                                     f == FunctionCoolWhite));
        p.highlightValue = full ? p.fullScale() : p.defaultValue;
    }
}

void FixtureModelElement::convertHueTableColours()
{
    for (auto& entry : parameters)
        if (isColourComponent(entry.first))
            entry.second.colourScaled = false;
    parameters.erase(FunctionWhite);
    parameters.erase(FunctionAmber);
    flags &= ~std::uint16_t(ColourMixing);
    flags |= AddedVirtualParameter | HueTables;
}

bool FixtureModelElement::operator==(const FixtureModelElement& other) const
{
    return name == other.name && index == other.index && secondValue == other.secondValue &&
           parameters == other.parameters && constants == other.constants &&
           duplicates == other.duplicates && patchPoints == other.patchPoints &&
           panRange == other.panRange && panOffset == other.panOffset &&
           tiltRange == other.tiltRange && tiltOffset == other.tiltOffset &&
           mirror == other.mirror && flags == other.flags;
}

#include "model/fixture_model_element.h"

#include "model/function_list.h"
#include "model/legacy_streamed_data.h"
#include "model/well_known_function.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <algorithm>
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

bool hasHueTableFor(const std::vector<HueTable>& hueTables, std::uint32_t function)
{
    return std::any_of(hueTables.begin(), hueTables.end(),
                       [&](const HueTable& table) { return table.functionNumber == function; });
}

// Reports a failed element rule; texts with "%1" take the line being read.
bool elementRuleFails(QString* message, const char* text, int line = -1)
{
    if (message) {
        const QString translated = QCoreApplication::translate("QObject", text);
        *message = line < 0 ? translated : translated.arg(line);
    }
    return false;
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

std::uint32_t FixtureModelElement::patchGroupChannels(int group, bool all) const
{
    int channels = footprint(group, true);
    if (!all)
        for (const DuplicateChanInfo& duplicate : duplicates)
            if (group < 0 || patchGroupOfChannel(duplicate.destination) == group)
                --channels;
    return channels > 0 ? std::uint32_t(channels) : 0u;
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
                                              std::uint16_t defaultValue,
                                              const std::vector<HueTable>& hueTables,
                                              QString* message)
{
    Parameter added;
    added.type = type;
    added.defaultValue = defaultValue;
    added.highlightValue = added.fullScale();
    added.isVirtual = true;
    added.ranges.emplace_back(0, added.highlightValue, QString(), ParamRange::Proportional);
    if (!added.validate(function, message))
        return false;
    // A parameter the element already has for the function stays in place.
    if (hasParameter(function))
        return true;
    if (function == FunctionIntensity) {
        for (auto& entry : parameters)
            if (isColourComponent(entry.first) || hasHueTableFor(hueTables, entry.first))
                entry.second.colourScaled = true;
    } else if (isColourComponent(function)) {
        if (!hasFlag(HueSaturationBrightness)) {
            flags |= AddedVirtualParameter;
        } else if (hasVirtualLowestIntensity()) {
            added.colourScaled = true;
            flags |= InvertIntensity;
        }
    }
    parameters.emplace(function, std::move(added));
    return true;
}

void FixtureModelElement::applyDaliChannels()
{
    flags |= Unchecked;
    std::vector<int> lastChannels;
    int start = 0;
    for (PatchPointData& point : patchPoints) {
        lastChannels.push_back(start + point.channels - 1);
        start += point.channels;
        point.channels = 1;
    }
    for (auto& entry : parameters) {
        Parameter& p = entry.second;
        if (p.isVirtual)
            continue;
        const auto holder = std::find_if(lastChannels.begin(), lastChannels.end(),
                                         [&](int last) { return last >= int(p.patchOffset); });
        p.patchOffset = holder == lastChannels.end()
                            ? 0
                            : static_cast<std::uint16_t>(holder - lastChannels.begin());
    }
}

bool FixtureModelElement::applyColourRules(int line, const std::vector<HueTable>& hueTables,
                                           QString* message)
{
    const bool anyCmy =
        hasParameter(FunctionCyan) || hasParameter(FunctionMagenta) || hasParameter(FunctionYellow);
    const bool allCmy =
        hasParameter(FunctionCyan) && hasParameter(FunctionMagenta) && hasParameter(FunctionYellow);
    if (anyCmy && !allCmy)
        return elementRuleFails(message,
                                QT_TRANSLATE_NOOP("QObject", "Line %1: Specifying Cyan, Magenta or "
                                                             "Yellow requires all 3 functions in "
                                                             "the same element"),
                                line);
    if (allCmy)
        flags |= ColourMixing;
    if (hasParameter(FunctionWhite))
        flags |= HasWhite;
    if (hasParameter(FunctionAmber)) {
        if (!allCmy)
            return elementRuleFails(message,
                                    QT_TRANSLATE_NOOP("QObject", "Line %1: Specifying Amber "
                                                                 "requires Cyan, Magenta and "
                                                                 "Yellow functions in the same "
                                                                 "element"),
                                    line);
        flags |= HasAmber;
    }
    if (hasFlag(HueTables) && anyCmy)
        return elementRuleFails(message,
                                QT_TRANSLATE_NOOP("QObject", "Line %1: Hue table fixtures cannot "
                                                             "define Cyan, Magenta or Yellow"),
                                line);
    if (hasFlag(Hidden))
        return true;
    if (hasParameter(FunctionWarmWhite) || hasParameter(FunctionCoolWhite)) {
        if (!applyWhiteMixing(line, hueTables, message))
            return false;
    } else if (hasParameter(FunctionWhite) && !hasParameter(FunctionIntensity) && !anyCmy) {
        moveParameter(FunctionWhite, FunctionIntensity);
        flags &= ~std::uint16_t(HasWhite);
    } else if (hasParameter(FunctionHue) && hasParameter(FunctionSaturation) &&
               hasParameter(FunctionBrightness)) {
        applyHueSaturationBrightness(hueTables);
    }
    completeColourModel(hueTables);
    return true;
}

// Warm and cool white emitters: a colour temperature drives them, and colour mixing and
// intensity are added where the element lacks them.
bool FixtureModelElement::applyWhiteMixing(int line, const std::vector<HueTable>& hueTables,
                                           QString* message)
{
    if (hasParameter(FunctionColourTemperature))
        return elementRuleFails(message,
                                QT_TRANSLATE_NOOP("QObject", "Line %1: Cannot specify warm/cold "
                                                             "white with Colour Temperature "
                                                             "function"),
                                line);
    if (!hasParameter(FunctionWhite)) {
        if (!hasParameter(FunctionWarmWhite) || !hasParameter(FunctionCoolWhite))
            return elementRuleFails(
                message,
                QT_TRANSLATE_NOOP("QObject", "Line %1: Specifying Warm/Cold White without White "
                                             "function requires Warm White and Cool White "
                                             "functions"),
                line);
        if (hasFlag(ColourMixing)) {
            moveParameter(FunctionCoolWhite, FunctionWhite);
            flags |= HasWhite;
        }
    }
    flags |= TunableWhite;
    const Parameter* reference = parameter(FunctionCoolWhite);
    if (reference == nullptr)
        reference = parameter(FunctionWarmWhite);
    bool wide = reference != nullptr && reference->is16Bit();
    for (std::uint32_t white : {FunctionWhite, FunctionCoolWhite, FunctionWarmWhite}) {
        const auto found = parameters.find(white);
        if (found != parameters.end())
            found->second.highlightValue = wide ? 0xFFFF : 0x00FF;
    }
    if (const Parameter* intensity = parameter(FunctionIntensity))
        wide = intensity->type == Parameter::Htp16Bit;
    else
        addVirtualParameter(FunctionIntensity, wide ? Parameter::Htp16Bit : Parameter::Htp8Bit, 0,
                            hueTables);
    addVirtualParameter(FunctionColourTemperature, wide ? Parameter::Ltp16Bit : Parameter::Ltp8Bit,
                        wide ? 0x8000 : 0x80, hueTables);
    addVirtualColours(wide, hueTables);
    return true;
}

void FixtureModelElement::applyHueSaturationBrightness(const std::vector<HueTable>& hueTables)
{
    Parameter& brightness = parameters[FunctionBrightness];
    brightness.highlightValue = brightness.fullScale();
    const bool wide = brightness.is16Bit() || parameters[FunctionHue].is16Bit() ||
                      parameters[FunctionSaturation].is16Bit();
    flags |= HueSaturationBrightness;
    addVirtualParameter(FunctionIntensity, wide ? Parameter::Htp16Bit : Parameter::Htp8Bit, 0,
                        hueTables);
    addVirtualColours(wide, hueTables);
    flags |= ColourMixing;
}

// Every element that shows colour gets both an intensity and colour mixing.
void FixtureModelElement::completeColourModel(const std::vector<HueTable>& hueTables)
{
    const bool intensity = hasParameter(FunctionIntensity);
    bool allCmy = true, anyCmy = false, wideCmy = false;
    for (std::uint32_t colour : {FunctionCyan, FunctionMagenta, FunctionYellow}) {
        const Parameter* found = parameter(colour);
        allCmy = allCmy && found != nullptr;
        anyCmy = anyCmy || found != nullptr;
        wideCmy = wideCmy || (found != nullptr && found->type == Parameter::Ltp16Bit);
    }
    if (!intensity && allCmy) {
        addVirtualParameter(FunctionIntensity, wideCmy ? Parameter::Htp16Bit : Parameter::Htp8Bit,
                            0, hueTables);
    } else if (intensity && !anyCmy) {
        addVirtualColours(parameter(FunctionIntensity)->type == Parameter::Htp16Bit, hueTables);
    } else if (!intensity && hasFlag(HueTables)) {
        const bool wide = std::any_of(parameters.begin(), parameters.end(), [&](const auto& entry) {
            return hasHueTableFor(hueTables, entry.first) && entry.second.is16Bit();
        });
        addVirtualParameter(FunctionIntensity, wide ? Parameter::Htp16Bit : Parameter::Htp8Bit, 0,
                            hueTables);
        addVirtualColours(wide, hueTables);
    }
}

void FixtureModelElement::addVirtualColours(bool wide, const std::vector<HueTable>& hueTables)
{
    for (std::uint32_t colour : {FunctionCyan, FunctionMagenta, FunctionYellow})
        addVirtualParameter(colour, wide ? Parameter::Ltp16Bit : Parameter::Ltp8Bit, 0, hueTables);
}

// Files a parameter under another function, keeping its settings; a parameter the element
// already has under that function stays.
void FixtureModelElement::moveParameter(std::uint32_t from, std::uint32_t to)
{
    const auto found = parameters.find(from);
    if (found == parameters.end())
        return;
    parameters.emplace(to, found->second);
    parameters.erase(from);
}

void FixtureModelElement::markNonColourFunctions(const FunctionList& functions)
{
    for (const auto& entry : parameters) {
        if (entry.first == FunctionIntensity || isColourComponent(entry.first))
            continue;
        const Function* function = functions.function(static_cast<int>(entry.first));
        if (function == nullptr || !(function->category() & Function::CategoryAdditive))
            flags |= NonColourFunctions;
    }
}

bool FixtureModelElement::validate(QString* message) const
{
    if (parameters.empty() && constants.empty())
        return elementRuleFails(message, QT_TRANSLATE_NOOP("QObject", "No parameters specified"));
    if (patchPoints.empty())
        return elementRuleFails(message, QT_TRANSLATE_NOOP("QObject", "No patch points specified"));
    int channels = 0;
    for (const PatchPointData& point : patchPoints) {
        if (point.group >= PatchPointData::noGroup)
            return elementRuleFails(message,
                                    QT_TRANSLATE_NOOP("QObject", "Invalid patch point specified"));
        if (point.channels == 0)
            return elementRuleFails(message,
                                    QT_TRANSLATE_NOOP("QObject", "Empty patch point specified"));
        channels += point.channels;
    }
    if (hasFlag(Unchecked))
        return true;
    std::size_t used = constants.size() + duplicates.size();
    for (const auto& entry : parameters)
        if (!entry.second.isVirtual)
            used += std::size_t(entry.second.channelCount());
    if (std::size_t(channels) != used)
        return elementRuleFails(message,
                                QT_TRANSLATE_NOOP("QObject", "Number of channels in element "
                                                             "doesn't match total footprint"));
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

#include "model/parameter.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <QCoreApplication>

namespace {

const Archive::ModelFactoryRegistrar parameterRegistrar(Parameter::staticTypeCode(),
                                                        &Archive::newInstance<Parameter>);

bool isRandomSpeedName(const QString& name)
{
    return name == QLatin1String("slow rnd") || name == QLatin1String("med rnd") ||
           name == QLatin1String("fast rnd");
}

bool fails(QString* message, const char* text)
{
    if (message)
        *message = QCoreApplication::translate("QObject", text);
    return false;
}

const ParamRange* defaultRangeIn(const std::vector<ParamRange>& ranges)
{
    const int index = Parameter::defaultRangeIndex(ranges);
    return index < 0 ? nullptr : &ranges[static_cast<std::size_t>(index)];
}

} // namespace

int Parameter::defaultRangeIndex(const std::vector<ParamRange>& ranges)
{
    if (ranges.empty())
        return -1;
    for (std::size_t i = 0; i < ranges.size(); ++i)
        if (ranges[i].hasFlag(ParamRange::Proportional))
            return static_cast<int>(i);
    for (std::size_t i = ranges.size(); i-- > 0;)
        if (!ranges[i].hasFlag(ParamRange::SingleValue))
            return static_cast<int>(i);
    return 0;
}

const ParamRange* Parameter::defaultRange() const
{
    return defaultRangeIn(ranges);
}

const ParamRange* Parameter::rangeContaining(std::uint16_t value) const
{
    for (const ParamRange& range : ranges)
        if (range.contains(value))
            return &range;
    return nullptr;
}

int Parameter::rangeIndexFor(std::uint16_t value, bool nearest) const
{
    int best = -1;
    std::uint32_t bestDistance = 0;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const std::uint32_t distance = ranges[i].distanceTo(value);
        if (distance == 0)
            return static_cast<int>(i);
        if (best < 0 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return nearest ? best : -1;
}

std::vector<int> Parameter::nameableRanges(bool includeOpen) const
{
    std::vector<int> indexes;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const ParamRange& range = ranges[i];
        if (range.mode.bits != 0 || range.hasFlag(ParamRange::NameMarker) ||
            isRandomSpeedName(range.name))
            continue;
        if (!includeOpen && range.name == QLatin1String("open"))
            continue;
        indexes.push_back(static_cast<int>(i));
    }
    return indexes;
}

const ParamRange* Parameter::defaultRangeOf(const RangeMap& ranges, std::uint32_t function)
{
    const auto found = ranges.find(function);
    return found == ranges.end() ? nullptr : defaultRangeIn(found->second);
}

std::uint16_t Parameter::valueOfFraction(const RangeMap& ranges, std::uint32_t function,
                                         std::uint32_t fraction)
{
    const ParamRange* range = defaultRangeOf(ranges, function);
    return range ? range->valueOf(fraction) : 0;
}

std::uint8_t Parameter::levelOfFraction(const RangeMap& ranges, std::uint32_t function,
                                        std::uint32_t fraction)
{
    const ParamRange* range = defaultRangeOf(ranges, function);
    return range ? range->levelOf(fraction) : 0;
}

bool Parameter::validate(std::uint32_t function, QString* message) const
{
    if (static_cast<std::int8_t>(type) >= 4)
        return fails(message, QT_TRANSLATE_NOOP("QObject", "Invalid parameter type"));
    if (function >= 0xFFFF)
        return fails(message, QT_TRANSLATE_NOOP("QObject", "Invalid parameter function"));
    if (patchOffset == noPatchOffset && !isVirtual)
        return fails(message, QT_TRANSLATE_NOOP("QObject", "Invalid patch offset"));
    if (ranges.empty())
        return fails(message, QT_TRANSLATE_NOOP("QObject", "No paramranges specified"));
    return true;
}

void Parameter::write(OutStream& out) const
{
    out << static_cast<quint8>(type) << static_cast<quint16>(patchOffset)
        << static_cast<quint16>(defaultValue) << static_cast<quint16>(highlightValue)
        << static_cast<quint8>(crossfade) << isVirtual << colourScaled
        << static_cast<quint16>(dimmerCurve);
    Archive::writeValue(out, ranges);
}

void Parameter::read(InStream& in)
{
    quint8 storedType = 0, storedCrossfade = 0;
    quint16 offset = 0, defaults = 0, highlight = 0, curve = 0;
    in >> storedType >> offset >> defaults >> highlight >> storedCrossfade >> isVirtual >>
        colourScaled;
    if (in.version <= 61) {
        bool dropped = false;
        in >> dropped;
    }
    in >> curve;
    type = storedType;
    patchOffset = offset;
    defaultValue = defaults;
    highlightValue = highlight;
    crossfade = storedCrossfade;
    dimmerCurve = curve;
    Archive::readValue(in, ranges);
}

bool Parameter::operator==(const Parameter& other) const
{
    return type == other.type && patchOffset == other.patchOffset &&
           defaultValue == other.defaultValue && highlightValue == other.highlightValue &&
           crossfade == other.crossfade && isVirtual == other.isVirtual &&
           colourScaled == other.colourScaled && dimmerCurve == other.dimmerCurve &&
           ranges == other.ranges;
}

#include "model/fixture_model.h"

#include "model/element_shape.h"
#include "model/function_lookup.h"
#include "model/model_class.h"
#include "model/well_known_function.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <algorithm>

namespace {

const Archive::ModelFactoryRegistrar
    fixtureModelRegistrar(FixtureModel::staticTypeCode(),
                          &Archive::newInstance<FixtureModel, Archive::ObjectBase>);

using Flag = FixtureModelElement::Flag;

// A colour channel that the hue-table conversion replaces.
struct HueChannel
{
    std::uint32_t function;
    const char* name;
};

const HueChannel hueChannels[] = {{FunctionCyan, "Red"},
                                  {FunctionMagenta, "Green"},
                                  {FunctionYellow, "Blue"},
                                  {FunctionAmber, "Amber"},
                                  {FunctionWhite, "White"}};

HueTable::Steps hueSteps(std::uint32_t function, bool withAmber)
{
    switch (function) {
    case FunctionCyan:
        return HueTable::builtInSteps(HueTable::Red, withAmber);
    case FunctionMagenta:
        return HueTable::builtInSteps(HueTable::Green, withAmber);
    case FunctionYellow:
        return HueTable::builtInSteps(HueTable::Blue, withAmber);
    case FunctionAmber:
        return HueTable::builtInSteps(HueTable::Amber, withAmber);
    default:
        return HueTable::Steps{};
    }
}

bool modelRuleFails(QString* message, const char* text)
{
    if (message)
        *message = QCoreApplication::translate("QObject", text);
    return false;
}

} // namespace

std::vector<FixtureModelElement>& FixtureModel::mutableElements()
{
    m_footprintValid = false;
    return m_elements;
}

void FixtureModel::setElements(const std::vector<FixtureModelElement>& elements)
{
    m_elements = elements;
    m_footprintValid = false;
}

void FixtureModel::setPatchGroupNames(const std::map<std::uint32_t, QString>& names)
{
    m_patchGroupNames = names;
}

void FixtureModel::setPatchGroupName(std::uint32_t group, const QString& name)
{
    m_patchGroupNames[group] = name;
}

void FixtureModel::setNameWithoutLegacySuffix(const QString& name)
{
    m_spec.name = name;
    if (name.endsWith(FixtureModelSpec::legacySuffix()))
        m_spec.name.chop(FixtureModelSpec::legacySuffix().size());
}

bool FixtureModel::validate(QString* message)
{
    if (m_spec.name.isEmpty())
        return modelRuleFails(message, QT_TRANSLATE_NOOP("QObject", "No name specified"));
    if (m_spec.modelClass >= ModelClassCount)
        return modelRuleFails(message, QT_TRANSLATE_NOOP("QObject", "Invalid model class"));
    if (m_spec.modelClass == ModelClassUnknown)
        return modelRuleFails(message, QT_TRANSLATE_NOOP("QObject", "Model class is not set"));
    const FixtureModelKey& key = m_spec.key;
    if (key.manuId() == FixtureModelKey::customManufacturer) {
        if (!key.isComplete() && m_spec.uuid.isNull())
            return modelRuleFails(message, QT_TRANSLATE_NOOP("QObject", "Invalid model key"));
    } else if (key.manuId() == 0x7FFF) {
        return modelRuleFails(message, QT_TRANSLATE_NOOP("QObject", "Invalid manufacturer id"));
    } else if (!key.isComplete()) {
        return modelRuleFails(message, QT_TRANSLATE_NOOP("QObject", "ModelId not set"));
    }
    if (m_elements.empty())
        return modelRuleFails(message, QT_TRANSLATE_NOOP("QObject", "No elements specified"));
    const auto visible =
        std::count_if(m_elements.begin(), m_elements.end(),
                      [](const FixtureModelElement& e) { return !e.hasFlag(Flag::Hidden); });
    if (m_spec.geometry.size() != std::size_t(visible))
        return modelRuleFails(message, QT_TRANSLATE_NOOP("QObject", "Geometry does not match "
                                                                    "visible element count"));
    if (!validatePatchMap(message))
        return false;
    if (m_spec.elementWidth == 0xFFFF || m_spec.elementHeight == 0xFFFF)
        return modelRuleFails(message,
                              QT_TRANSLATE_NOOP("QObject", "Element dimensions not initialised"));
    if (m_spec.modelClass == ModelClassLed || m_spec.modelClass == ModelClassOrlume)
        return true;
    if (m_spec.modelClass == ModelClassFountain) {
        if (m_spec.elementShape == ElementShapeCircular)
            return modelRuleFails(message, QT_TRANSLATE_NOOP("QObject", "Fountain fixtures must "
                                                                        "have a square shape"));
        return true;
    }
    if (m_spec.elementShape != ElementShapeCircular)
        return modelRuleFails(message, QT_TRANSLATE_NOOP("QObject",
                                                         "Only LED and fountain fixtures can have "
                                                         "a shape that isn't round"));
    return true;
}

// A patch map names, for every element, its group and its place in the patch order; the places
// are a permutation of the element positions.
bool FixtureModel::validatePatchMap(QString* message)
{
    if (m_patchMap.empty())
        return true;
    if (m_patchMap.size() != m_elements.size())
        return modelRuleFails(message, QT_TRANSLATE_NOOP("QObject", "Patch Lookup size doesn't "
                                                                    "match element count"));
    std::vector<bool> taken(m_patchMap.size(), false);
    for (const PatchMapEntry& entry : m_patchMap) {
        if (entry.position >= m_patchMap.size() || taken[entry.position])
            return modelRuleFails(message,
                                  QT_TRANSLATE_NOOP("QObject", "Patchmap contains duplicate or "
                                                               "invalid entries"));
        taken[entry.position] = true;
    }
    for (std::size_t i = 0; i < m_elements.size(); ++i)
        if (!m_elements[i].patchPoints.empty())
            m_elements[i].patchPoints.front().group = m_patchMap[i].group;
    m_footprintValid = false;
    return true;
}

const FixtureModel::GroupFootprint& FixtureModel::patchGroupFootprint() const
{
    if (m_footprintValid)
        return m_footprintCache;
    m_footprintCache.clear();
    for (const FixtureModelElement& element : m_elements) {
        for (const PatchPointData& point : element.patchPoints) {
            auto found =
                std::find_if(m_footprintCache.begin(), m_footprintCache.end(),
                             [&](const auto& entry) { return entry.first == point.group; });
            if (found == m_footprintCache.end())
                m_footprintCache.emplace_back(point.group, point.channels);
            else
                found->second += point.channels;
        }
    }
    m_footprintValid = true;
    return m_footprintCache;
}

QString FixtureModel::patchGroupName(std::uint32_t group) const
{
    const auto found = m_patchGroupNames.find(group);
    return found == m_patchGroupNames.end() ? QString() : found->second;
}

int FixtureModel::footprint(int group, bool withConstants) const
{
    int channels = 0;
    for (const FixtureModelElement& element : m_elements)
        channels += element.footprint(group, withConstants);
    return channels;
}

std::uint32_t FixtureModel::patchGroupChannels(int group, bool all) const
{
    std::uint32_t channels = 0;
    for (const FixtureModelElement& element : m_elements)
        channels += element.patchGroupChannels(group, all);
    return channels;
}

int FixtureModel::highlightBytes(int group, std::uint8_t* buffer, int length) const
{
    int total = 0;
    for (const FixtureModelElement& element : m_elements) {
        if (total >= length)
            break;
        total += element.highlightBytes(group, buffer + total, length - total);
    }
    return total;
}

bool FixtureModel::hasDifferentPatchLayout(const FixtureModel& other) const
{
    if (m_elements.size() != other.m_elements.size())
        return true;
    for (std::size_t i = 0; i < m_elements.size(); ++i)
        if (m_elements[i].patchPoints != other.m_elements[i].patchPoints)
            return true;
    return false;
}

FixtureModel::GroupFootprint FixtureModel::singleElementFootprint() const
{
    if (m_elements.size() != 1 || m_spec.modelClass == ModelClassDali)
        return {};
    return patchGroupFootprint();
}

bool FixtureModel::isTemplateSource() const
{
    return singleElementFootprint().size() == 1;
}

template <class Test> bool FixtureModel::anyElement(Test test) const
{
    return std::any_of(m_elements.begin(), m_elements.end(), test);
}

bool FixtureModel::hasFunction(std::uint32_t function) const
{
    return anyElement([&](const FixtureModelElement& e) { return e.hasParameter(function); });
}

bool FixtureModel::hasColourMixing() const
{
    return anyElement([](const FixtureModelElement& e) { return e.hasFlag(Flag::ColourMixing); });
}

bool FixtureModel::hasNonColourFunctions() const
{
    return anyElement(
        [](const FixtureModelElement& e) { return e.hasFlag(Flag::NonColourFunctions); });
}

bool FixtureModel::hasColourMixingOrHueTables() const
{
    return anyElement([](const FixtureModelElement& e) {
        return (e.flags & (Flag::ColourMixing | Flag::HueTables)) != 0;
    });
}

// Intensity is function 0, so an element's Intensity parameter is always its lowest one.
bool FixtureModel::hasVirtualIntensity() const
{
    return anyElement([](const FixtureModelElement& e) { return e.hasVirtualLowestIntensity(); });
}

bool FixtureModel::hasColourMixedIntensity() const
{
    return anyElement([](const FixtureModelElement& e) { return e.hasColourMixedIntensity(); });
}

bool FixtureModel::leadingIntensityIsReal() const
{
    constexpr std::uint16_t colourOnly = Flag::NonColourFunctions | Flag::AddedVirtualParameter;
    for (const FixtureModelElement& element : m_elements) {
        if ((element.flags & colourOnly) != Flag::AddedVirtualParameter)
            return false;
        if (const Parameter* intensity = element.parameter(FunctionIntensity))
            return !intensity->isVirtual;
    }
    return false;
}

bool FixtureModel::hasNoColourWheel() const
{
    return !anyElement([](const FixtureModelElement& e) {
        return e.hasParameter(FunctionColour) || e.hasParameter(FunctionColour2) ||
               e.hasFlag(Flag::ColourMixing);
    });
}

std::uint8_t FixtureModel::daliColourKind() const
{
    if (m_spec.modelClass != ModelClassDali)
        return 255;
    if (m_elements.empty())
        return 0;
    const bool mixing = hasColourMixing();
    const bool amberOrWhite = hasFunction(FunctionAmber) || hasFunction(FunctionWhite);
    if (mixing && !amberOrWhite)
        return 1;
    if (hasFunction(FunctionColourTemperature))
        return 2;
    if (mixing || amberOrWhite)
        return 3;
    return 0;
}

bool FixtureModel::hasHueTable(std::uint32_t function) const
{
    return std::any_of(m_hueTables.begin(), m_hueTables.end(),
                       [&](const HueTable& table) { return table.functionNumber == function; });
}

QString FixtureModel::hueTableName(std::uint32_t function) const
{
    for (const HueTable& table : m_hueTables)
        if (table.functionNumber == function)
            return table.name;
    return QString();
}

void FixtureModel::remapFunctions(const std::map<std::uint32_t, std::uint32_t>& mapping)
{
    for (FixtureModelElement& element : m_elements)
        element.remapFunctions(mapping);
    for (HueTable& table : m_hueTables) {
        const auto found = mapping.find(table.functionNumber);
        if (found == mapping.end())
            qWarning("Function not mapped, internal error");
        else
            table.functionNumber = found->second;
    }
}

void FixtureModel::clearDefinitionData()
{
    m_spec.clear();
    m_elements.clear();
    m_patchMap.clear();
    m_footprintCache.clear();
    m_footprintValid = false;
    m_patchGroupNames.clear();
    m_hueTables.clear();
}

int FixtureModel::hueConversionCandidate() const
{
    if (m_spec.modelClass == ModelClassDali)
        return -1;
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        const std::uint16_t flags = m_elements[i].flags;
        if ((flags & Flag::ColourMixing) &&
            !(flags & (Flag::AddedVirtualParameter | Flag::TunableWhite)) &&
            (flags & (Flag::HasWhite | Flag::HasAmber)))
            return static_cast<int>(i);
    }
    return -1;
}

bool FixtureModel::convertToHueTables(const FunctionLookup& functions)
{
    const int candidate = hueConversionCandidate();
    if (candidate < 0)
        return true;
    m_spec.key.setModeId(m_spec.key.modeId() | 64);
    FixtureModelElement element = m_elements[std::size_t(candidate)];
    const bool withAmber = element.hasFlag(Flag::HasAmber);
    const std::uint8_t colourWhite =
        (element.flags & (Flag::HasWhite | Flag::AdditiveWhite)) == Flag::HasWhite ? 0 : 255;
    const bool scaled = element.hasVirtualLowestIntensity();
    std::vector<std::pair<std::uint16_t, HueTable>> tables;
    for (const HueChannel& channel : hueChannels) {
        const auto found = element.parameters.find(channel.function);
        if (found == element.parameters.end())
            continue;
        const int tableFunction = functions.exactFunctionId(
            QStringLiteral("Hue Table %1").arg(static_cast<int>(tables.size())));
        if (found->second.ranges.size() > 1 || tableFunction < 0)
            return false;
        const Parameter old = found->second;
        Parameter added;
        added.type = old.type;
        added.patchOffset = old.patchOffset;
        added.highlightValue = old.is16Bit() ? 0xFFFF : 0xFF;
        added.colourScaled = scaled;
        added.ranges.emplace_back(0, added.highlightValue, QLatin1String(channel.name),
                                  ParamRange::Proportional);
        element.parameters[std::uint32_t(tableFunction)] = added;
        if (channel.function == FunctionAmber || channel.function == FunctionWhite) {
            element.parameters.erase(channel.function);
        } else {
            element.parameters[channel.function].isVirtual = true;
            element.parameters[channel.function].colourScaled = false;
        }
        HueTable table;
        table.functionNumber = std::uint32_t(tableFunction);
        table.name = QLatin1String(channel.name);
        table.whiteLevel = channel.function == FunctionWhite ? 255 : colourWhite;
        table.steps = hueSteps(channel.function, withAmber);
        tables.emplace_back(old.patchOffset, table);
    }
    std::stable_sort(tables.begin(), tables.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    m_hueTables.clear();
    for (const auto& entry : tables)
        m_hueTables.push_back(entry.second);
    element.flags = static_cast<std::uint16_t>((element.flags & ~Flag::ColourMixing) |
                                               Flag::AddedVirtualParameter | Flag::HueTables);
    mutableElements()[std::size_t(candidate)] = element;
    return true;
}

void FixtureModel::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_spec);
    out << m_manufacturerName;
    Archive::writeValue(out, m_elements);
    Archive::writeValue(out, m_patchMap);
    Archive::writeValue(out, m_patchGroupNames);
    Archive::writeValue(out, m_hueTables);
    out << m_extraUuid << m_extraText2;
}

void FixtureModel::streamIn(InStream& in)
{
    Archive::readValue(in, m_spec);
    m_manufacturerName.clear();
    if (in.version >= 587)
        in >> m_manufacturerName;
    Archive::readValue(in, m_elements);
    m_footprintValid = false;
    Archive::readValue(in, m_patchMap);
    Archive::readValue(in, m_patchGroupNames);
    m_hueTables.clear();
    m_extraUuid = QUuid();
    m_extraText2.clear();
    if (in.version >= 73)
        Archive::readValue(in, m_hueTables);
    if (in.version >= 609)
        in >> m_extraUuid >> m_extraText2;
    Archive::StreamDetail::checkElement(in);
    if (!m_hueTables.empty() && in.version <= 255)
        setHueTableHighlights();
    if (in.version <= 265)
        m_spec.key.remapLegacy();
}

void FixtureModel::setHueTableHighlights()
{
    for (FixtureModelElement& element : m_elements)
        for (auto& entry : element.parameters)
            if (hasHueTable(entry.first))
                entry.second.highlightValue = entry.second.fullScale();
}

FixtureModel* FixtureModel::clone() const
{
    auto* copy = new FixtureModel(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}

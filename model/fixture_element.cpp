#include "model/fixture_element.h"

#include "model/fixture.h"
#include "model/fixture_model.h"
#include "model/legacy_element_record.h"
#include "model/legacy_streamed_data.h"
#include "model/well_known_function.h"

#include "archive/const_object_ptr.h"
#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/object_access.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <algorithm>
#include <set>

namespace {

const Archive::ModelFactoryRegistrar
    fixtureElementRegistrar(FixtureElement::staticTypeCode(),
                            &Archive::newInstance<FixtureElement, Archive::ObjectBase>);

// The wheel functions whose ranges old elements named themselves.
const std::uint32_t namedWheelFunctions[] = {FunctionColour, FunctionColour2, FunctionGobo,
                                             FunctionGobo2};

bool contains(const std::vector<int>& indexes, std::uint32_t range)
{
    return std::find(indexes.begin(), indexes.end(), int(range)) != indexes.end();
}

} // namespace

void FixtureElement::setOwner(std::uint32_t fixtureId, std::uint16_t elementIndex)
{
    m_fixtureId = fixtureId;
    m_elementIndex = elementIndex;
}

void FixtureElement::reset()
{
    m_fixtureId = Archive::INVALID_OBJECT;
    m_elementIndex = 0;
    m_rangeNames.clear();
}

void FixtureElement::setRangeNames(const RangeNames& names)
{
    if (&names != &m_rangeNames)
        m_rangeNames = names;
}

void FixtureElement::copyRangeNamesFrom(const FixtureElement& source)
{
    if (&source != this)
        m_rangeNames = source.m_rangeNames;
}

std::map<std::uint32_t, QString> FixtureElement::rangeNamesFor(std::uint32_t function) const
{
    std::map<std::uint32_t, QString> names;
    for (auto it = m_rangeNames.lower_bound({function, 0});
         it != m_rangeNames.end() && it->first.first == function; ++it)
        names.emplace(it->first.second, it->second);
    return names;
}

bool FixtureElement::hasRangeName(std::uint32_t function, std::uint32_t range) const
{
    return m_rangeNames.count({function, range}) != 0;
}

QString FixtureElement::storedRangeName(std::uint32_t function, std::uint32_t range) const
{
    const auto found = m_rangeNames.find({function, range});
    return found == m_rangeNames.end() ? QString() : found->second;
}

std::shared_ptr<const FixtureModelElement> FixtureElement::definition() const
{
    const auto fixture = Archive::ConstObjectPtr<Fixture>::find(m_fixtureId);
    if (!fixture)
        return nullptr;
    const auto model =
        Archive::ConstObjectPtr<FixtureModel>::find(fixture->fixtureModelId()).sharedPointer();
    if (!model || m_elementIndex >= model->elements().size())
        return nullptr;
    return std::shared_ptr<const FixtureModelElement>(model, &model->elements()[m_elementIndex]);
}

bool FixtureElement::isNameableRange(std::uint32_t function, std::uint32_t range) const
{
    const auto definition = this->definition();
    return definition && contains(definition->nameableRanges(function, false), range);
}

bool FixtureElement::setRangeName(std::uint32_t function, std::uint32_t range, const QString& name)
{
    if (!isNameableRange(function, range))
        return false;
    m_rangeNames[{function, range}] = name;
    return true;
}

void FixtureElement::clearRangeName(std::uint32_t function, std::uint32_t range)
{
    m_rangeNames.erase({function, range});
}

QString FixtureElement::rangeName(std::uint32_t function, std::uint32_t range) const
{
    const auto definition = this->definition();
    if (!definition || !contains(definition->nameableRanges(function, false), range))
        return QString();
    const QString stored = storedRangeName(function, range);
    if (!stored.isEmpty())
        return stored;
    return definition->parameter(function)->ranges[range].name;
}

QString FixtureElement::displayRangeName(std::uint32_t function, std::uint32_t range) const
{
    const auto definition = this->definition();
    const Parameter* parameter = definition ? definition->parameter(function) : nullptr;
    if (!parameter || range >= parameter->ranges.size())
        return QString();
    const QString own = parameter->ranges[range].name;
    QString result = own;
    for (int i : definition->nameableRanges(function, false)) {
        const QString& prefix = parameter->ranges[std::size_t(i)].name;
        if (!own.startsWith(prefix))
            continue;
        const QString stored = storedRangeName(function, std::uint32_t(i));
        if (!stored.isEmpty())
            result.replace(0, prefix.size(), stored);
        break;
    }
    return result;
}

void FixtureElement::streamOut(OutStream& out) const
{
    out << static_cast<quint32>(m_fixtureId) << static_cast<quint16>(m_elementIndex);
    Archive::writeValue(out, m_rangeNames);
}

void FixtureElement::streamIn(InStream& in)
{
    quint32 fixture = 0;
    in >> fixture;
    m_fixtureId = fixture;
    m_rangeNames.clear();
    if (in.version >= 62) {
        quint16 index = 0;
        in >> index;
        m_elementIndex = index;
        Archive::readValue(in, m_rangeNames);
    } else {
        readEmbeddedDefinition(in);
    }
    if (in.version <= 361)
        readLegacyRecords(in);
    Archive::StreamDetail::checkElement(in);
}

// Old elements carried their own definition, and with it the names of their wheel ranges.
void FixtureElement::readEmbeddedDefinition(InStream& in)
{
    FixtureModelElement definition;
    Archive::readValue(in, definition);
    m_elementIndex = definition.index;
    for (std::uint32_t function : namedWheelFunctions) {
        const Parameter* parameter = definition.parameter(function);
        if (!parameter)
            continue;
        for (std::size_t i = 0; i < parameter->ranges.size(); ++i)
            if (parameter->ranges[i].mode.bits == 0)
                m_rangeNames[{function, std::uint32_t(i)}] = parameter->ranges[i].name;
    }
    if (const auto legacy = LegacyStreamedData::fromStream(in))
        legacy->embeddedElementDefinitions[LegacyStreamedData::objectIdOf(in)] = definition;
}

void FixtureElement::readLegacyRecords(InStream& in)
{
    std::set<LegacyElementRecord> records;
    Archive::readValue(in, records);
    const auto legacy = LegacyStreamedData::fromStream(in);
    if (!legacy)
        return;
    auto& list = legacy->elementPatchEntries[LegacyStreamedData::objectIdOf(in)];
    list.insert(list.end(), records.begin(), records.end());
}

FixtureElement* FixtureElement::clone() const
{
    auto* copy = new FixtureElement(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}

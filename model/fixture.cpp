#include "model/fixture.h"

#include "model/fixture_element.h"
#include "model/fixture_model.h"
#include "model/legacy_streamed_data.h"
#include "model/model_class.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/object_access.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <algorithm>
#include <map>

namespace {

const Archive::ModelFactoryRegistrar
    fixtureRegistrar(Fixture::staticTypeCode(),
                     &Archive::newInstance<Fixture, Archive::ObjectBase>);

Archive::ConstObjectPtr<FixtureModel> committedModel(std::uint32_t id)
{
    return Archive::ConstObjectPtr<FixtureModel>::find(id);
}

Archive::ConstObjectPtr<FixtureModel> currentModel(std::uint32_t id)
{
    return Archive::ConstObjectPtr<FixtureModel>::findCurrent(id);
}

} // namespace

std::uint32_t Fixture::intensityFromPercent(std::uint32_t percent)
{
    return static_cast<std::uint32_t>((std::uint64_t(percent) * 65536u + 50u) / 100u);
}

void Fixture::setMaximumIntensityPercent(std::uint32_t percent)
{
    m_maximumIntensity = intensityFromPercent(percent);
}

void Fixture::setDaliProperties(const DaliFixtureProperties& properties)
{
    m_daliProperties = properties;
}

void Fixture::applyModel(const FixtureModel& model)
{
    m_daliType = model.daliColourKind();
    m_patchMap = model.patchMap();
    m_dimmerCurve = model.spec().dimmerCurve;
}

void Fixture::setModel(std::uint32_t fixtureModelId)
{
    m_fixtureModelId = fixtureModelId;
    const auto model = currentModel(fixtureModelId);
    if (!model)
        return;
    applyModel(*model);
    setUserName(model->spec().displayName(true));
    m_elementIds.clear();
    m_visibleElementIds.clear();
    for (const FixtureModelElement& definition : model->elements()) {
        auto element = Archive::ObjectPtr<FixtureElement>::create();
        element->setOwner(id, definition.index);
        Archive::ObjectId elementId = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<FixtureElement>(), elementId, element);
        m_elementIds.push_back(elementId);
        if (!definition.hasFlag(FixtureModelElement::Hidden))
            m_visibleElementIds.push_back(elementId);
    }
}

void Fixture::changeModel(std::uint32_t fixtureModelId)
{
    const auto previous = currentModel(m_fixtureModelId);
    const auto model = currentModel(fixtureModelId);
    m_fixtureModelId = fixtureModelId;
    if (!model)
        return;
    if (previous && getUserName() == previous->spec().displayName(true))
        setUserName(QString());
    applyModel(*model);
    if (getUserName().isEmpty())
        setUserName(model->spec().displayName(true));
    for (std::uint32_t elementId : m_elementIds)
        if (auto element = Archive::ObjectPtr<FixtureElement>::edit(elementId))
            element->setRangeNames({});
}

void Fixture::copyPropertiesFrom(const Fixture& source)
{
    setUserName(source.getUserName());
    if (source.m_daliType != notDali) {
        m_daliProperties = source.m_daliProperties;
        return;
    }
    m_maximumIntensity = source.m_maximumIntensity;
    m_dimmerCurve = source.m_dimmerCurve;
    m_invertPan = source.m_invertPan;
    m_invertTilt = source.m_invertTilt;
    m_swapPanTilt = source.m_swapPanTilt;
    const std::size_t count = std::min(m_elementIds.size(), source.m_elementIds.size());
    for (std::size_t i = 0; i < count; ++i) {
        const auto from = Archive::ConstObjectPtr<FixtureElement>::find(source.m_elementIds[i]);
        auto to = Archive::ObjectPtr<FixtureElement>::edit(m_elementIds[i]);
        if (from && to)
            to->copyRangeNamesFrom(*from);
    }
}

std::uint32_t Fixture::packedKey() const
{
    const std::uint32_t kind = m_daliType == notDali ? 1u : (std::uint32_t(m_daliType) << 24) | 7u;
    return ((id & 0xFFu) << 16) | (id & 0xFF00u) | kind;
}

int Fixture::indexOf(std::uint32_t elementId) const
{
    const auto found = std::find(m_elementIds.begin(), m_elementIds.end(), elementId);
    return found == m_elementIds.end() ? -1 : int(found - m_elementIds.begin());
}

std::pair<std::int32_t, std::int32_t> Fixture::elementPosition(std::uint32_t elementId) const
{
    const auto found = std::find(m_visibleElementIds.begin(), m_visibleElementIds.end(), elementId);
    if (found == m_visibleElementIds.end())
        return {0, 0};
    const auto model = committedModel(m_fixtureModelId);
    if (!model)
        return {0, 0};
    const std::size_t k = std::size_t(found - m_visibleElementIds.begin());
    const FixtureModelSpec& spec = model->spec();
    if (k >= spec.geometry.size())
        return {0, 0};
    // 64-bit products: long battens overflow 32 bits.
    const std::int64_t x = std::int64_t(spec.geometry[k].first) * spec.elementWidth / 65536;
    const std::int64_t y = std::int64_t(spec.geometry[k].second) * spec.elementHeight / 65536;
    return {std::int32_t(x), std::int32_t(y)};
}

int Fixture::channelOffset(std::uint32_t elementId, int patchGroup) const
{
    return channelOffsetIn(committedModel(m_fixtureModelId).get(), elementId, patchGroup);
}

int Fixture::currentChannelOffset(std::uint32_t elementId, int patchGroup) const
{
    return channelOffsetIn(currentModel(m_fixtureModelId).get(), elementId, patchGroup);
}

int Fixture::channelOffsetOf(std::uint32_t fixtureId, std::uint32_t elementId, int patchGroup)
{
    const auto fixture = Archive::ConstObjectPtr<Fixture>::find(fixtureId);
    return fixture ? fixture->channelOffset(elementId, patchGroup) : -1;
}

int Fixture::currentChannelOffsetOf(std::uint32_t fixtureId, std::uint32_t elementId,
                                    int patchGroup)
{
    const auto fixture = Archive::ConstObjectPtr<Fixture>::findCurrent(fixtureId);
    return fixture ? fixture->currentChannelOffset(elementId, patchGroup) : -1;
}

int Fixture::channelOffsetIn(const FixtureModel* model, std::uint32_t elementId,
                             int patchGroup) const
{
    const int k = indexOf(elementId);
    if (k < 0)
        return -1;
    if (!model)
        return 0;
    const auto& definitions = model->elements();
    const auto channels = [&](std::size_t j) { return definitions[j].footprint(patchGroup, true); };
    int offset = 0;
    if (m_patchMap.empty() || std::size_t(k) >= m_patchMap.size()) {
        for (std::size_t j = 0; j < std::min(std::size_t(k), definitions.size()); ++j)
            offset += channels(j);
        return offset;
    }
    const std::uint16_t position = m_patchMap[std::size_t(k)].position;
    for (std::size_t j = 0; j < std::min(m_patchMap.size(), definitions.size()); ++j)
        if (m_patchMap[j].position < position)
            offset += channels(j);
    return offset;
}

void Fixture::addRdmUid(std::uint64_t uid)
{
    const auto at = std::lower_bound(m_rdmUids.begin(), m_rdmUids.end(), uid);
    if (at == m_rdmUids.end() || *at != uid)
        m_rdmUids.insert(at, uid);
}

void Fixture::removeRdmUid(std::uint64_t uid)
{
    const auto at = std::lower_bound(m_rdmUids.begin(), m_rdmUids.end(), uid);
    if (at != m_rdmUids.end() && *at == uid)
        m_rdmUids.erase(at);
}

bool Fixture::hasRdmUid(std::uint64_t uid) const
{
    return std::binary_search(m_rdmUids.begin(), m_rdmUids.end(), uid);
}

std::vector<std::uint64_t> Fixture::patchGroups() const
{
    std::vector<std::uint64_t> groups;
    if (const auto model = committedModel(m_fixtureModelId))
        for (const auto& entry : model->patchGroupFootprint())
            groups.push_back(entry.first);
    return groups;
}

bool Fixture::hasSinglePatchGroup() const
{
    return m_daliType >= 1 && m_daliType <= 3 && patchGroups().size() == 1;
}

bool Fixture::isOrlumeModel() const
{
    const auto model = committedModel(m_fixtureModelId);
    return model && model->spec().modelClass == ModelClassOrlume;
}

void Fixture::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_userId);
    out << static_cast<quint32>(m_fixtureModelId);
    Archive::writeValue(out, m_elementIds);
    Archive::writeValue(out, m_visibleElementIds);
    Archive::writeValue(out, m_patchMap);
    out << static_cast<quint32>(m_maximumIntensity) << m_invertPan << m_invertTilt << m_swapPanTilt
        << static_cast<quint16>(m_dimmerCurve);
    Archive::writeValue(out, m_rdmUids);
    out << static_cast<quint8>(m_daliType);
    if (m_daliType != notDali)
        Archive::writeValue(out, m_daliProperties);
    out << static_cast<quint32>(m_effectOrder);
}

void Fixture::streamIn(InStream& in)
{
    const Archive::ObjectId keptId = id;
    *this = Fixture();
    id = keptId;
    const std::uint16_t version = in.version;
    if (version >= 300) {
        Archive::readValue(in, m_userId);
    } else {
        quint16 number = 0;
        QString name;
        in >> number >> name;
        m_userId = UserObjectId(number, name);
    }
    bool daliBlockFollows = false;
    if (version >= 62)
        in >> m_fixtureModelId;
    else
        readLegacySpec(in, daliBlockFollows);
    Archive::readValue(in, m_elementIds);
    Archive::readValue(in, m_visibleElementIds);
    if (version <= 61)
        readLegacyTexts(in);
    Archive::readValue(in, m_patchMap);
    if (version >= 300 && version <= 503) {
        quint32 dropped = 0;
        in >> dropped;
    }
    in >> m_maximumIntensity;
    if (version >= 62)
        in >> m_invertPan >> m_invertTilt;
    in >> m_swapPanTilt;
    if (version >= 62)
        readDaliSettings(in, daliBlockFollows);
    if (daliBlockFollows)
        Archive::readValue(in, m_daliProperties);
    if (version >= 300)
        in >> m_effectOrder;
    Archive::StreamDetail::checkElement(in);
}

// Fixtures before version 62 carried their model's header themselves.
void Fixture::readLegacySpec(InStream& in, bool& daliBlockFollows)
{
    FixtureModelSpec spec;
    Archive::readValue(in, spec);
    daliBlockFollows = spec.modelClass == ModelClassDali;
    if (const auto legacy = LegacyStreamedData::fromStream(in)) {
        const std::uint32_t objectId = LegacyStreamedData::objectIdOf(in);
        legacy->embeddedModelSpecs[objectId] = spec;
        if (daliBlockFollows)
            legacy->addDaliFixture(objectId);
    }
}

void Fixture::readLegacyTexts(InStream& in)
{
    std::map<quint32, QString> texts;
    Archive::readValue(in, texts);
    if (const auto legacy = LegacyStreamedData::fromStream(in))
        legacy->fixtureTexts[LegacyStreamedData::objectIdOf(in)] =
            std::map<std::uint32_t, QString>(texts.begin(), texts.end());
}

void Fixture::readDaliSettings(InStream& in, bool& daliBlockFollows)
{
    const std::uint16_t version = in.version;
    in >> m_dimmerCurve;
    if (version >= 583) {
        Archive::readValue(in, m_rdmUids);
        std::sort(m_rdmUids.begin(), m_rdmUids.end());
        m_rdmUids.erase(std::unique(m_rdmUids.begin(), m_rdmUids.end()), m_rdmUids.end());
    }
    if (version < 380) {
        bool dali = false;
        in >> dali;
        if (dali) {
            daliBlockFollows = true;
            if (const auto legacy = LegacyStreamedData::fromStream(in))
                legacy->addDaliFixture(LegacyStreamedData::objectIdOf(in));
        }
        return;
    }
    in >> m_daliType;
    if (m_daliType != notDali)
        Archive::readValue(in, m_daliProperties);
}

Fixture* Fixture::clone() const
{
    auto* copy = new Fixture(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}

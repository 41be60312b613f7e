#include "model/group.h"

#include "model/fixture.h"
#include "model/legacy_streamed_data.h"

#include "zelkor_core/containers/bitvector.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/object_access.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <algorithm>
#include <set>

namespace {

const Archive::ModelFactoryRegistrar
    groupRegistrar(Group::staticTypeCode(), &Archive::newInstance<Group, Archive::ObjectBase>);

// Archive versions of the group record.
constexpr quint16 firstVersionWithTaggedGroupUserId = 300;
constexpr quint16 firstVersionWithGroupByteColour = 522;
constexpr quint16 firstVersionWithGroupColour = 686;
constexpr quint16 firstVersionWithGroupKindIndex = 696;
constexpr quint16 lastVersionWithBuiltInGroupsByIdOnly = 711;
// Old model keys without this manufacturer id made a group a fixture-model group.
constexpr std::uint16_t noGroupManufacturer = 0x7FFF;

Archive::ConstObjectPtr<Group> findGroup(std::uint32_t id, bool current)
{
    return current ? Archive::ConstObjectPtr<Group>::findCurrent(id)
                   : Archive::ConstObjectPtr<Group>::find(id);
}

} // namespace

Group::Group(Kind kind) : m_kind(kind)
{
    if (kind == FixtureModel)
        m_kindData = FixtureModelKey();
    else if (kind == Space)
        m_kindData = SpaceGroupData();
}

bool Group::isReservedId(std::uint32_t id)
{
    return id <= 2 || (id >= 0xFFFD && id <= 0xFFFF);
}

bool Group::isUserManagedGroupId(std::uint32_t id)
{
    if (isReservedId(id))
        return false;
    const auto group = Archive::ConstObjectPtr<Group>::find(id);
    return !(group && group->isFixtureModelGroup());
}

bool Group::isFixtureModelGroupId(std::uint32_t id)
{
    const auto group = Archive::ConstObjectPtr<Group>::find(id);
    return group && group->isFixtureModelGroup();
}

bool Group::isSpaceGroupId(std::uint32_t id)
{
    const auto group = Archive::ConstObjectPtr<Group>::find(id);
    return group && group->isSpaceGroup();
}

const FixtureModelKey* Group::getFixtureModelKey() const
{
    return m_kind == FixtureModel ? std::get_if<FixtureModelKey>(&m_kindData) : nullptr;
}

void Group::setFixtureModelKey(const FixtureModelKey& key)
{
    m_kind = FixtureModel;
    m_kindData = key;
}

std::uint32_t Group::getSpaceId() const
{
    const auto* data = m_kind == Space ? std::get_if<SpaceGroupData>(&m_kindData) : nullptr;
    return data ? data->spaceId : Archive::INVALID_OBJECT;
}

std::uint32_t Group::getPixelMatrixId() const
{
    const auto* data = m_kind == Space ? std::get_if<SpaceGroupData>(&m_kindData) : nullptr;
    return data ? data->pixelMatrixId : Archive::INVALID_OBJECT;
}

void Group::setSpaceId(std::uint32_t spaceId)
{
    if (m_kind != Space || !std::holds_alternative<SpaceGroupData>(m_kindData)) {
        m_kind = Space;
        m_kindData = SpaceGroupData();
    }
    std::get<SpaceGroupData>(m_kindData).spaceId = spaceId;
}

void Group::setPixelMatrixId(std::uint32_t pixelMatrixId)
{
    if (auto* data = m_kind == Space ? std::get_if<SpaceGroupData>(&m_kindData) : nullptr)
        data->pixelMatrixId = pixelMatrixId;
}

bool Group::containsMember(const FixOrGroupKey& key) const
{
    return indexOfMember(key) >= 0;
}

int Group::indexOfMember(const FixOrGroupKey& key) const
{
    const auto found = std::find(m_members.begin(), m_members.end(), key);
    return found == m_members.end() ? -1 : int(found - m_members.begin());
}

bool Group::insertMember(const FixOrGroupKey& key, int index)
{
    if (index < 0 || std::size_t(index) >= m_members.size())
        m_members.push_back(key);
    else
        m_members.insert(m_members.begin() + index, key);
    return true;
}

int Group::removeMember(const FixOrGroupKey& key)
{
    const int index = indexOfMember(key);
    if (index >= 0)
        m_members.erase(m_members.begin() + index);
    return index;
}

void Group::removeMembersIf(const std::function<bool(const FixOrGroupKey&)>& test)
{
    m_members.erase(std::remove_if(m_members.begin(), m_members.end(), test), m_members.end());
}

bool Group::isValidMemberKind(const FixOrGroupKey& key) const
{
    switch (key.kind()) {
    case FixOrGroupKey::Fixture:
    case FixOrGroupKey::Element:
    case FixOrGroupKey::Group:
        return true;
    case FixOrGroupKey::DaliFixture:
        return isSpaceGroup();
    default:
        return false;
    }
}

bool Group::canInsertMember(const FixOrGroupKey& key) const
{
    if (!isValidMemberKind(key))
        return false;
    if (key.kind() == FixOrGroupKey::Group) {
        if (key.id() == id)
            return false;
        const auto other = findGroup(key.id(), true);
        if (other && id != Archive::INVALID_OBJECT && other->containsGroup(id))
            return false;
    }
    return !containsMember(key);
}

void Group::forEachNestedMember(bool current,
                                const std::function<bool(const FixOrGroupKey&)>& visit) const
{
    std::set<std::uint32_t> visited;
    if (id != Archive::INVALID_OBJECT)
        visited.insert(id);
    std::vector<Archive::ConstObjectPtr<Group>> pending;
    Archive::ConstObjectPtr<Group> walking;
    const Group* group = this;
    for (;;) {
        for (const FixOrGroupKey& key : group->m_members) {
            if (visit(key))
                return;
            if (key.kind() != FixOrGroupKey::Group || !visited.insert(key.id()).second)
                continue;
            if (auto nested = findGroup(key.id(), current))
                pending.push_back(std::move(nested));
        }
        if (pending.empty())
            return;
        walking = std::move(pending.back());
        pending.pop_back();
        group = walking.get();
    }
}

bool Group::containsGroup(std::uint32_t groupId) const
{
    bool found = false;
    forEachNestedMember(true, [&](const FixOrGroupKey& key) {
        found = key.kind() == FixOrGroupKey::Group && key.id() == groupId;
        return found;
    });
    return found;
}

void Group::collectFixtures(Bits& fixtures) const
{
    forEachNestedMember(false, [&](const FixOrGroupKey& key) {
        const auto kind = key.kind();
        if ((kind == FixOrGroupKey::Fixture || kind == FixOrGroupKey::DaliFixture) &&
            Archive::ConstObjectPtr<Fixture>::find(key.id()))
            Zelkor::setBit(fixtures, key.id(), false);
        return false;
    });
}

void Group::collectElements(Bits& elements) const
{
    forEachNestedMember(false, [&](const FixOrGroupKey& key) {
        const auto kind = key.kind();
        if (kind == FixOrGroupKey::Element) {
            Zelkor::setBit(elements, key.elementId(), false);
        } else if (kind == FixOrGroupKey::Fixture || kind == FixOrGroupKey::DaliFixture) {
            if (const auto fixture = Archive::ConstObjectPtr<Fixture>::find(key.id()))
                for (std::uint32_t elementId : fixture->elementIds())
                    Zelkor::setBit(elements, elementId, false);
        }
        return false;
    });
}

void Group::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_userId);
    out << static_cast<quint32>(m_colour) << static_cast<quint8>(m_kind);
    if (m_kind == Space) {
        const auto* data = std::get_if<SpaceGroupData>(&m_kindData);
        Archive::writeValue(out, data ? *data : SpaceGroupData());
    } else if (m_kind == FixtureModel) {
        const auto* key = getFixtureModelKey();
        FixtureModelKey::streamOutKey(out, key ? *key : FixtureModelKey());
    }
    Archive::writeValue(out, m_members);
}

void Group::streamIn(InStream& in)
{
    if (in.version < firstVersionWithTaggedGroupUserId) {
        quint32 number = 0;
        QString name;
        in >> number >> name;
        Archive::StreamDetail::checkElement(in);
        m_userId = UserObjectId(number, name);
    } else {
        Archive::readValue(in, m_userId);
    }
    if (in.version >= firstVersionWithGroupColour) {
        quint32 colour = 0;
        in >> colour;
        m_colour = colour;
    } else if (in.version >= firstVersionWithGroupByteColour) {
        quint8 colour = 0;
        in >> colour;
        m_colour = colour;
    }
    Archive::StreamDetail::checkElement(in);
    const bool builtInId = isReservedId(LegacyStreamedData::objectIdOf(in));
    if (in.version >= firstVersionWithGroupKindIndex)
        readKind(in, builtInId);
    else
        readLegacyKind(in, builtInId);
    Archive::readValue(in, m_members);
}

void Group::readKind(InStream& in, bool builtInId)
{
    quint8 index = 0;
    in >> index;
    Archive::StreamDetail::checkElement(in);
    if (in.version <= lastVersionWithBuiltInGroupsByIdOnly && builtInId) {
        m_kind = BuiltIn;
        m_kindData = std::monostate();
        return;
    }
    switch (index) {
    case Ordinary:
    case BuiltIn:
        m_kind = Kind(index);
        m_kindData = std::monostate();
        break;
    case FixtureModel: {
        FixtureModelKey key;
        Archive::readValue(in, key);
        setFixtureModelKey(key);
        break;
    }
    case Space: {
        SpaceGroupData data;
        Archive::readValue(in, data);
        m_kind = Space;
        m_kindData = data;
        break;
    }
    default:
        break;
    }
}

void Group::readLegacyKind(InStream& in, bool builtInId)
{
    const FixtureModelKey key = FixtureModelKey::streamInKey(in);
    Archive::StreamDetail::checkElement(in);
    if (builtInId) {
        m_kind = BuiltIn;
        m_kindData = std::monostate();
    } else if (key.manuId() != noGroupManufacturer) {
        setFixtureModelKey(key);
    } else {
        m_kind = Ordinary;
        m_kindData = std::monostate();
    }
}

Group* Group::clone() const
{
    auto* copy = new Group(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}

void Group::addMemberElementsToMask(Bits& mask) const
{
    for (const FixOrGroupKey& key : m_members) {
        if (key.kind() != 1 && key.kind() != 7)
            continue;
        const std::uint32_t id = key.id();
        if (id < mask.size())
            mask.set(id);
    }
}

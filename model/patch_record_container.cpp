#include "model/patch_record_container.h"

#include <boost/tuple/tuple.hpp>

#include <tuple>

namespace {

auto patchEntryIdentity(const PatchRecordContainer::Entry& e)
{
    return boost::make_tuple(e.fixtureId, e.elementId, e.pixtureContainerId, e.universeId,
                             e.patchGroup, e.address, e.channelCount);
}

} // namespace

bool PatchRecordContainer::Entry::operator==(const Entry& other) const
{
    return std::tie(fixtureId, elementId, pixtureContainerId, universeId, patchGroup, address,
                    channelCount, countedChannels, channelOffset) ==
           std::tie(other.fixtureId, other.elementId, other.pixtureContainerId, other.universeId,
                    other.patchGroup, other.address, other.channelCount, other.countedChannels,
                    other.channelOffset);
}

bool PatchRecordContainer::insert(const Entry& entry)
{
    return m_entries.get<BySequence>().push_back(entry).second;
}

bool PatchRecordContainer::erase(const Entry& entry)
{
    auto& identity = m_entries.get<ByIdentity>();
    const auto found = identity.find(patchEntryIdentity(entry));
    if (found == identity.end())
        return false;
    identity.erase(found);
    return true;
}

void PatchRecordContainer::removeUniverse(std::uint32_t universeId)
{
    auto& byUniverse = m_entries.get<ByUniverse>();
    const auto range = byUniverse.equal_range(boost::make_tuple(universeId));
    byUniverse.erase(range.first, range.second);
}

void PatchRecordContainer::removeAt(std::uint32_t universeId, std::uint16_t address)
{
    auto& byUniverse = m_entries.get<ByUniverse>();
    const auto range = byUniverse.equal_range(boost::make_tuple(universeId, address));
    byUniverse.erase(range.first, range.second);
}

bool PatchRecordContainer::contains(const Entry& entry) const
{
    const auto& identity = m_entries.get<ByIdentity>();
    return identity.find(patchEntryIdentity(entry)) != identity.end();
}

PatchRecordContainer::UniverseRange
PatchRecordContainer::universeRange(std::uint32_t universeId) const
{
    return m_entries.get<ByUniverse>().equal_range(boost::make_tuple(universeId));
}

PatchRecordContainer::ElementRange PatchRecordContainer::elementRange(std::uint32_t elementId) const
{
    return m_entries.get<ByElement>().equal_range(elementId);
}

PatchRecordContainer::FixtureRange PatchRecordContainer::fixtureRange(std::uint32_t fixtureId) const
{
    return m_entries.get<ByFixture>().equal_range(boost::make_tuple(fixtureId, none));
}

std::pair<std::uint32_t, std::uint32_t>
PatchRecordContainer::unpackPixtureKey(std::uint32_t pixtureKey)
{
    const std::uint32_t index = pixtureKey >> 8;
    const std::uint32_t container = pixtureKey & 0xFFu;
    return {index == 0xFFFFFFu ? none : index, container == 0xFFu ? none : container};
}

PatchRecordContainer::FixtureRange
PatchRecordContainer::pixtureRange(std::uint32_t pixtureKey) const
{
    const auto [index, container] = unpackPixtureKey(pixtureKey);
    return m_entries.get<ByFixture>().equal_range(boost::make_tuple(index, container));
}

std::uint32_t PatchRecordContainer::countedChannelsOnUniverse(std::uint32_t universeId) const
{
    std::uint32_t total = 0;
    const auto range = universeRange(universeId);
    for (auto it = range.first; it != range.second; ++it)
        total += it->countedChannels;
    return total;
}

bool PatchRecordContainer::hasUniverseEntries(std::uint32_t universeId) const
{
    const auto range = universeRange(universeId);
    return range.first != range.second;
}

PatchRecordContainer::UniverseIndex::const_iterator
PatchRecordContainer::lowerBound(std::uint32_t universeId, std::uint16_t address) const
{
    return m_entries.get<ByUniverse>().lower_bound(boost::make_tuple(universeId, address));
}

PatchRecordContainer::UniverseIndex::const_iterator PatchRecordContainer::universeEnd() const
{
    return m_entries.get<ByUniverse>().end();
}

PatchRecordContainer::SequenceIndex::const_iterator PatchRecordContainer::begin() const
{
    return m_entries.get<BySequence>().begin();
}

PatchRecordContainer::SequenceIndex::const_iterator PatchRecordContainer::end() const
{
    return m_entries.get<BySequence>().end();
}

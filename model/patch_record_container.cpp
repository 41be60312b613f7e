#include "model/patch_record_container.h"

#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/fixture_model.h"
#include "model/pixture.h"
#include "model/pixture_container.h"

#include "archive/object_access.h"
#include "archive/object_ptr.h"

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

void PatchRecordContainer::removeAt(std::uint32_t universeId, const std::set<PatchRecord>& records)
{
    auto& byUniverse = m_entries.get<ByUniverse>();
    for (const PatchRecord& record : records) {
        auto range = byUniverse.equal_range(boost::make_tuple(universeId, record.startChannel));
        while (range.first != range.second) {
            const Entry& entry = *range.first;
            if (entry.isFixtureEntry() && entry.elementId == record.elementId &&
                entry.patchGroup == record.slot && entry.channelCount == record.channelCount)
                range.first = byUniverse.erase(range.first);
            else
                ++range.first;
        }
    }
}

void PatchRecordContainer::removeAt(std::uint32_t universeId,
                                    const std::set<ZrmPatchRecord>& records)
{
    auto& byUniverse = m_entries.get<ByUniverse>();
    for (const ZrmPatchRecord& record : records) {
        auto range = byUniverse.equal_range(boost::make_tuple(universeId, record.address));
        while (range.first != range.second) {
            const Entry& entry = *range.first;
            // Pixture entries carry no element; those of a universe whose controller has no
            // pixture container carry no container either.
            if (entry.elementId == none && entry.fixtureId == record.pixtureIndex &&
                entry.patchGroup == record.patchGroup && entry.channelCount == record.channelCount)
                range.first = byUniverse.erase(range.first);
            else
                ++range.first;
        }
    }
}

PatchRecordContainer::Entry PatchRecordContainer::entryOf(std::uint32_t universeId,
                                                          const PatchRecord& record)
{
    Entry entry;
    entry.elementId = record.elementId;
    entry.universeId = universeId;
    entry.patchGroup = record.slot;
    entry.address = record.startChannel;
    entry.channelCount = record.channelCount;
    entry.countedChannels = 0;
    const auto element = Archive::findCurrentObject<FixtureElement>(record.elementId);
    if (!element)
        return entry;
    entry.fixtureId = element->fixtureId();
    const auto fixture = Archive::findCurrentObject<Fixture>(entry.fixtureId);
    if (!fixture)
        return entry;
    const int group = int(record.slot);
    const int offset = fixture->currentChannelOffset(record.elementId, group);
    entry.channelOffset = offset > 0 ? std::uint16_t(offset) : 0;
    const auto model = Archive::findCurrentObject<FixtureModel>(fixture->fixtureModelId());
    const int index = fixture->indexOf(record.elementId);
    if (model && index >= 0 && std::size_t(index) < model->elements().size())
        entry.countedChannels =
            std::uint16_t(model->elements()[std::size_t(index)].patchGroupChannels(group, false));
    return entry;
}

void PatchRecordContainer::addUniverseRecords(std::uint32_t universeId,
                                              const std::set<PatchRecord>& records)
{
    for (const PatchRecord& record : records)
        insert(entryOf(universeId, record));
}

void PatchRecordContainer::addFixturePatch(std::uint32_t fixtureId, std::uint64_t patchGroup,
                                           std::uint32_t universeId, std::uint16_t startAddress)
{
    const auto fixture = Archive::findCurrentObject<Fixture>(fixtureId);
    if (!fixture)
        return;
    const auto model = Archive::findCurrentObject<FixtureModel>(fixture->fixtureModelId());
    if (!model)
        return;
    const int group = int(patchGroup);
    const std::vector<std::uint32_t>& elementIds = fixture->elementIds();
    const std::size_t count = std::min(elementIds.size(), model->elements().size());
    for (std::size_t i = 0; i < count; ++i) {
        const FixtureModelElement& definition = model->elements()[i];
        const std::uint32_t channels = definition.patchGroupChannels(group, true);
        if (channels == 0)
            continue;
        const int offset = fixture->currentChannelOffset(elementIds[i], group);
        Entry entry;
        entry.fixtureId = fixtureId;
        entry.elementId = elementIds[i];
        entry.universeId = universeId;
        entry.patchGroup = patchGroup;
        entry.channelOffset = offset > 0 ? std::uint16_t(offset) : 0;
        entry.address = std::uint16_t(startAddress + entry.channelOffset);
        entry.channelCount = std::uint16_t(channels);
        entry.countedChannels = std::uint16_t(definition.patchGroupChannels(group, false));
        insert(entry);
    }
}

bool PatchRecordContainer::addPixturePatch(std::uint32_t pixtureKey, std::uint64_t patchGroup,
                                           std::uint32_t universeId, std::uint16_t address)
{
    const auto [index, containerId] = unpackPixtureKey(pixtureKey);
    if (index == none || containerId == none)
        return false;
    const auto container = Archive::findCurrentObject<PixtureContainer>(containerId);
    const Pixture* pixture = container ? container->entryAt(int(index)) : nullptr;
    if (!pixture || pixture->fixtureModelId == Pixture::noModel)
        return false;
    const auto model = Archive::findCurrentObject<FixtureModel>(pixture->fixtureModelId);
    if (!model)
        return false;
    Entry entry;
    entry.fixtureId = index;
    entry.pixtureContainerId = containerId;
    entry.universeId = universeId;
    entry.patchGroup = patchGroup;
    entry.address = address;
    entry.channelCount = std::uint16_t(model->patchGroupChannels(int(patchGroup), true));
    entry.countedChannels = entry.channelCount;
    return insert(entry);
}

void PatchRecordContainer::addZrmRecords(std::uint32_t pixtureContainerId, std::uint32_t universeId,
                                         const std::set<ZrmPatchRecord>& records)
{
    for (const ZrmPatchRecord& record : records) {
        Entry entry;
        entry.fixtureId = record.pixtureIndex;
        entry.pixtureContainerId = pixtureContainerId;
        entry.universeId = universeId;
        entry.patchGroup = record.patchGroup;
        entry.address = record.address;
        entry.channelCount = record.channelCount;
        entry.countedChannels = record.channelCount;
        insert(entry);
    }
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

#include "programming/presets/proposed_patch_record_container.h"

#include "model/fixture.h"
#include "model/fixture_model.h"
#include "model/fixture_model_key.h"

#include "archive/const_object_ptr.h"

#include <algorithm>

namespace ProposedPatch {

PatchRecordContainer
PatchRecordContainer::withNewAddresses(const PatchRecordContainer& other,
                                       const std::vector<std::uint32_t>& addresses)
{
    PatchRecordContainer copy;
    if (addresses.size() != other.m_entries.size())
        return copy;
    copy.m_entries = other.m_entries;
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        Entry& entry = copy.m_entries[i];
        // An address past what the record holds stays past the universe.
        entry.address = std::int32_t(std::min<std::uint32_t>(addresses[i], INT32_MAX));
        copy.markChannels(entry.address, entry.channelCount);
    }
    return copy;
}

PatchRecordContainer PatchRecordContainer::collapsedTo(const PatchRecordContainer& other,
                                                       std::int32_t address)
{
    PatchRecordContainer collapsed;
    if (!other.isUniform())
        return collapsed;
    const std::int32_t fixture = other.m_fixtures.valueOr(-1);
    for (const Entry& entry : other.m_entries) {
        Entry record{address, entry.channelCount, entry.channelKind, entry.model, {}, fixture};
        // A record without sources still leaves its place at the address.
        if (entry.sources.empty())
            collapsed.add(record);
        for (const Source source : entry.sources) {
            record.sources = {source};
            collapsed.add(record);
        }
    }
    return collapsed;
}

void PatchRecordContainer::addRecord(std::int32_t address, std::int32_t channelCount,
                                     std::uint64_t channelKind, const FixtureModelKey& model,
                                     Source source)
{
    Entry entry{address, channelCount, channelKind, std::int32_t(model.value()), {}, -1};
    if (source != nullptr)
        entry.sources.push_back(source);
    add(entry);
}

bool PatchRecordContainer::addFixture(std::uint32_t fixtureId, std::int32_t address, Source source)
{
    if (fixtureId > std::uint32_t(INT32_MAX))
        return false;
    const auto fixture = Archive::ConstObjectPtr<Fixture>::findCurrent(fixtureId);
    if (!fixture)
        return false;
    const auto model =
        Archive::ConstObjectPtr<FixtureModel>::findCurrent(fixture->fixtureModelId());
    if (!model)
        return false;
    const FixtureModel::GroupFootprint& kinds = model->patchGroupFootprint();
    const std::uint64_t kind = kinds.size() == 1 ? kinds.front().first : noSingleChannelKind;
    Entry entry{address, model->footprint(int(kind), true),
                kind,    std::int32_t(model->spec().key.value()),
                {},      std::int32_t(fixtureId)};
    if (source != nullptr)
        entry.sources.push_back(source);
    add(entry);
    return true;
}

bool PatchRecordContainer::isUniform() const
{
    return m_models.hasValue() && m_channelKinds.hasValue() && m_channelCounts.hasValue() &&
           !m_fixtures.isMixed();
}

int PatchRecordContainer::countNewFixtureRecords() const
{
    return int(std::count_if(m_entries.begin(), m_entries.end(),
                             [](const Entry& entry) { return entry.fixture == -1; }));
}

bool PatchRecordContainer::isSingleNewRecord() const
{
    return m_entries.size() == 1 && m_entries.front().fixture == -1;
}

void PatchRecordContainer::add(const Entry& entry)
{
    m_models.add(entry.model);
    m_channelKinds.add(entry.channelKind);
    m_channelCounts.add(entry.channelCount);
    if (entry.fixture != -1)
        m_fixtures.add(entry.fixture);
    const auto first = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&](const Entry& e) { return e.address == entry.address; });
    if (first == m_entries.end() || first->channelCount != entry.channelCount ||
        first->model != entry.model) {
        m_entries.push_back(entry);
        markChannels(entry.address, entry.channelCount);
        return;
    }
    first->sources.insert(first->sources.end(), entry.sources.begin(), entry.sources.end());
}

void PatchRecordContainer::markChannels(std::int32_t address, std::int32_t count)
{
    // In 64 bits: a start near the top of the range plus a large count must not wrap.
    const std::int64_t begin = std::max<std::int64_t>(address, 0);
    const std::int64_t end =
        std::min<std::int64_t>(std::int64_t(address) + count, universeChannels);
    for (std::int64_t channel = begin; channel < end; ++channel) {
        if (m_occupancy.used.test(std::size_t(channel)))
            m_occupancy.overlap.set(std::size_t(channel));
        else
            m_occupancy.used.set(std::size_t(channel));
    }
}

} // namespace ProposedPatch

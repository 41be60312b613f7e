#include "patch/patch_view_existing_fixture_painter.h"

#include "commands/patch_fixtures_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "output/patch_cache.h"

#include "model/fixture.h"
#include "model/fixture_model.h"

#include "archive/object_access.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace {

// Adds the fixture's patch on the universe to replaced when the fixture is patched there once
// (each element at most once per patch point). Copies made on purpose stay: a patch on another
// universe, or several patches on this one, of which the drop does not say which it means.
void addSinglePatchOn(const PatchCache& cache, std::uint32_t fixtureId, std::uint32_t universeId,
                      PatchRecordContainer& replaced)
{
    std::vector<PatchRecordContainer::Entry> here;
    std::set<std::pair<std::uint32_t, std::uint64_t>> seen;
    for (const PatchRecordContainer::Entry& entry : cache.recordsOfFixture(fixtureId)) {
        if (entry.universeId != universeId)
            continue;
        if (!seen.emplace(entry.elementId, entry.patchGroup).second)
            return;
        here.push_back(entry);
    }
    for (const PatchRecordContainer::Entry& entry : here)
        replaced.insert(entry);
}

} // namespace

PatchView::ExistingFixturePainter::ExistingFixturePainter(TovikAppEngine& engine,
                                                          const PatchView& view)
    : AbstractPainter(engine, view)
{
}

template <class Visit>
void PatchView::ExistingFixturePainter::forEachPatchPoint(const std::vector<unsigned int>& ids,
                                                          Visit&& visit)
{
    for (const unsigned int id : ids) {
        const auto fixture = Archive::findObject<Fixture>(id);
        if (!fixture)
            continue;
        const auto model = Archive::findObject<FixtureModel>(fixture->fixtureModelId());
        if (!model)
            continue;
        for (const auto& [group, channels] : model->patchGroupFootprint())
            visit(id, group, channels);
    }
}

std::vector<PatchModel::Entry> PatchView::ExistingFixturePainter::previewEntries() const
{
    std::vector<PatchModel::Entry> entries;
    if (!m_hasPlacement)
        return entries;
    std::uint32_t address = m_start;
    forEachPatchPoint(m_fixtures, [&](unsigned int, std::uint32_t, std::uint32_t channels) {
        PatchModel::Entry entry = PatchModel::Entry::preview(channels);
        entry.address = std::uint16_t(address);
        address += channels;
        entries.push_back(std::move(entry));
    });
    return entries;
}

bool PatchView::ExistingFixturePainter::fitsUniverse() const
{
    return fits(m_footprint);
}

void PatchView::ExistingFixturePainter::updatePlacement(const QPoint& position)
{
    if (m_state != State::Ready || !model())
        return;
    const int channel = m_view.channelAt(position);
    if (channel < 0 || !fits(m_footprint))
        return clearPlacement();
    m_start = std::min(std::uint32_t(channel), model()->channelCount() - m_footprint);
    setPlacement(m_start, m_footprint);
    m_hasPlacement = true;
}

void PatchView::ExistingFixturePainter::setFixtures(const std::vector<unsigned int>& ids)
{
    m_fixtures = ids;
    m_footprint = 0;
    forEachPatchPoint(ids, [this](unsigned int, std::uint32_t, std::uint32_t channels) {
        m_footprint += channels;
    });
    if (ids.empty())
        clearPlacement();
    refresh();
}

void PatchView::ExistingFixturePainter::refresh()
{
    m_canPatch = policyAccepts();
    m_state = m_canPatch && fits(m_footprint) ? State::Ready : State::Off;
    if (m_state == State::Off)
        clearPlacement();
}

void PatchView::ExistingFixturePainter::patchFixtures(const std::vector<unsigned int>& ids,
                                                      bool keepExistingPatch) const
{
    TovikUndoManager* undo = engineUndoManager(m_engine);
    if (!undo || !model() || !fits(m_footprint))
        return;
    PatchRecordContainer records;
    std::uint32_t address = m_start;
    forEachPatchPoint(ids, [&](unsigned int id, std::uint32_t group, std::uint32_t channels) {
        records.addFixturePatch(id, group, model()->universeId(), std::uint16_t(address));
        address += channels;
    });
    PatchRecordContainer replaced = overlappedRecords();
    // The drop sets the fixtures' addresses on this universe, unless a copy was asked.
    if (const PatchCache* cache = PatchCache::instance(); cache && !keepExistingPatch)
        for (const unsigned int id : ids)
            addSinglePatchOn(*cache, id, model()->universeId(), replaced);
    auto command = std::make_unique<PatchFixturesCommand>(records, replaced, m_engine,
                                                          m_view.selectPatchedCallback());
    undo->push(command);
}

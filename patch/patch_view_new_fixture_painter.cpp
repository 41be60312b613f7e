#include "patch/patch_view_new_fixture_painter.h"

#include "commands/create_and_patch_fixtures_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_machine.h"
#include "appengine/usage_tracker.h"

#include "project/fixture_library_access.h"

#include "model/fixture_model.h"

#include "archive/object_access.h"

#include <QMouseEvent>

#include <algorithm>

PatchView::NewFixturePainter::NewFixturePainter(TovikAppEngine& engine, const PatchView& view)
    : AbstractPainter(engine, view)
{
}

void PatchView::NewFixturePainter::mousePressEvent(QMouseEvent& event)
{
    if (event.button() == Qt::RightButton) {
        // A machine that is not running would drop the event.
        QStateMachine& machine = m_engine.stateMachine();
        if (machine.isRunning())
            machine.postEvent(new DeactivateFixturePainterEvent);
        return;
    }
    if (event.button() == Qt::LeftButton && m_state == State::Ready && m_hasPlacement)
        m_state = State::Run;
}

void PatchView::NewFixturePainter::mouseReleaseEvent(QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton)
        return;
    if (m_hasPlacement && (m_state == State::Ready || m_state == State::Run))
        createFixtures();
    clearPlacement();
    m_state = m_canPatch && fits(m_footprint) ? State::Ready : State::Off;
}

std::vector<PatchModel::Entry> PatchView::NewFixturePainter::previewEntries() const
{
    std::vector<PatchModel::Entry> entries;
    if (!m_hasPlacement || m_footprint == 0)
        return entries;
    for (std::uint32_t address = m_start; address + m_footprint <= m_end; address += m_footprint) {
        PatchModel::Entry entry = PatchModel::Entry::preview(m_footprint);
        entry.address = std::uint16_t(address);
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool PatchView::NewFixturePainter::fitsUniverse() const
{
    return fits(m_footprint);
}

void PatchView::NewFixturePainter::updatePlacement(const QPoint& position)
{
    if (m_state != State::Ready && m_state != State::Run)
        return;
    const std::uint32_t channels = model() ? model()->channelCount() : 0;
    if (!fits(m_footprint))
        return clearPlacement();
    const std::uint32_t lastStart = channels - m_footprint;
    if (m_state == State::Run) {
        const int channel = m_view.clampedChannelAt(position);
        if (channel < 0)
            return;
        const std::uint32_t c = std::min(std::uint32_t(channel), lastStart);
        const std::uint32_t extension = c > m_start ? c - m_start : 0;
        const std::uint32_t span = (extension + m_footprint) / m_footprint * m_footprint;
        m_end = m_start + span;
        setPlacement(m_start, span);
        m_hasPlacement = true;
        return;
    }
    const int channel = m_view.channelAt(position);
    if (channel < 0)
        return clearPlacement();
    m_start = std::min(std::uint32_t(channel), lastStart);
    m_end = m_start + m_footprint;
    setPlacement(m_start, m_footprint);
    m_hasPlacement = true;
}

void PatchView::NewFixturePainter::setFixtureModel(const FixtureModelKey& key)
{
    m_fixtureModel = key;
    if (!key.isValid()) {
        m_footprint = 0;
        m_state = State::Off;
        clearPlacement();
        return;
    }
    // The project's copy of the type first, the library's for a type not yet in the project.
    m_footprint = 0;
    if (const auto model = Archive::findObject<FixtureModel>(UsageTracker::findFixtureModel(key)))
        m_footprint = footprintOf(*model);
    else if (const FixtureLibraryAccess* library = FixtureLibraryAccess::instance())
        if (const FixtureModel* model = library->findFixtureModel(key))
            m_footprint = footprintOf(*model);
    settle();
}

void PatchView::NewFixturePainter::refresh()
{
    settle();
}

void PatchView::NewFixturePainter::settle()
{
    m_canPatch = policyAccepts();
    const bool ready = m_fixtureModel.isValid() && m_canPatch && fits(m_footprint);
    if (m_state != State::Run || !ready)
        m_state = ready ? State::Ready : State::Off;
    if (!ready)
        clearPlacement();
}

void PatchView::NewFixturePainter::cancelRun()
{
    if (m_state != State::Run)
        return;
    m_state = State::Cancelled;
    clearPlacement();
}

void PatchView::NewFixturePainter::createFixtures() const
{
    TovikUndoManager* undo = engineUndoManager(m_engine);
    if (!undo || !model() || m_footprint == 0 || m_end <= m_start)
        return;
    auto command = std::make_unique<CreateAndPatchFixturesCommand>(
        m_fixtureModel, (m_end - m_start) / m_footprint, model()->universeId(),
        std::uint16_t(m_start), overlappedRecords(), m_engine, m_view.selectPatchedCallback());
    undo->push(command);
}

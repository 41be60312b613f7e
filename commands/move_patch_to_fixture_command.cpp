#include "commands/move_patch_to_fixture_command.h"

#include "commands/operations/fixture_creation_support.h"

#include "appengine/usage_tracker.h"
#include "operations/fixture_deletion.h"
#include "operations/patch_operations.h"
#include "output/patch_cache.h"

#include "model/fixture.h"

#include "archive/object_access.h"

#include <QCoreApplication>

namespace {

constexpr std::size_t movedFixtureBits = 2000;
constexpr std::size_t movedInstanceBits = 4000;

} // namespace

MovePatchToFixtureCommand::MovePatchToFixtureCommand(std::uint32_t sourceFixtureId,
                                                     std::uint32_t targetFixtureId,
                                                     TovikAppEngine& engine)
    : TovikUndoCommand(QCoreApplication::translate("QObject", "Patch Fixture"), engine),
      m_sourceFixtureId(sourceFixtureId), m_targetFixtureId(targetFixtureId),
      m_sourceFixture(movedFixtureBits), m_sourceInstances(movedInstanceBits)
{
}

MovePatchToFixtureCommand::~MovePatchToFixtureCommand() = default;

bool MovePatchToFixtureCommand::prepare()
{
    const PatchCache* cache = PatchCache::instance();
    const auto source = Archive::findObject<Fixture>(m_sourceFixtureId);
    if (!cache || !source || m_sourceFixtureId == m_targetFixtureId ||
        m_sourceFixtureId >= movedFixtureBits || !Archive::findObject<Fixture>(m_targetFixtureId))
        return false;
    m_sourceRecords = cache->recordsOfFixture(m_sourceFixtureId);
    if (m_sourceRecords.empty())
        return false;
    m_movedRecords = TovikOperations::retargetPatchRecords(m_sourceRecords, m_targetFixtureId);
    m_rdmUids = source->rdmUids();
    m_sourceFixture.set(m_sourceFixtureId);
    // The source goes; instances left without their fixture would point at nothing.
    UsageTracker::getInstancesOfFixture(m_sourceFixtureId, m_sourceInstances);
    return true;
}

void MovePatchToFixtureCommand::doRedo()
{
    if (!stepRuns())
        return;
    if (state != 0) {
        swapEdits();
        return;
    }
    PendaxOperations::unpatchFixtures(m_sourceRecords, nullptr, m_rebuilds);
    PendaxOperations::patchFixtures(m_movedRecords, nullptr, m_rebuilds);
    moveRdmUids();
    PendaxOperations::FixtureDeletionUndoData deletion;
    PendaxOperations::deleteFixtures(deletion, m_sourceFixture, m_sourceInstances, m_rebuilds);
    captureEdits();
}

// The source gives its UIDs up first, so that its removal from the usage records leaves the
// target as their owner.
void MovePatchToFixtureCommand::moveRdmUids()
{
    if (m_rdmUids.empty())
        return;
    auto source = Archive::editObject<Fixture>(m_sourceFixtureId);
    auto target = Archive::editObject<Fixture>(m_targetFixtureId);
    for (const std::uint64_t uid : m_rdmUids) {
        source->removeRdmUid(uid);
        target->addRdmUid(uid);
        UsageTracker::setFixtureKey(uid, m_targetFixtureId);
    }
}

void MovePatchToFixtureCommand::doUndo()
{
    if (stepRuns())
        swapEdits();
}

void MovePatchToFixtureCommand::beforeExecute()
{
    if (state != 1)
        deselectFixturesAndInstances(m_sourceFixture, m_sourceInstances);
}

void MovePatchToFixtureCommand::afterCommit()
{
    keepCapturedEdits();
    queueRebuilds(m_rebuilds);
}

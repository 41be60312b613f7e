#include "commands/create_fixture_instance_command.h"

#include "operations/capacity_checks.h"
#include "operations/fixture_lookups.h"
#include "operations/fixture_objects.h"
#include "operations/space_operations.h"

#include "appengine/tovik_selection_manager.h"
#include "appengine/usage_tracker.h"

#include "model/fixture.h"
#include "model/fixture_sampler_mapping.h"
#include "model/space.h"

#include "zelkor_core/app/selection_manager.h"

#include "archive/object_access.h"

#include <QCoreApplication>

#include <utility>

namespace {

constexpr Archive::ArrayId instanceArray = 4;
constexpr std::size_t instanceBits = 4000;

} // namespace

CreateFixtureInstanceCommand::CreateFixtureInstanceCommand(
    std::uint32_t fixtureId, const FixtureInstanceSettings& instanceTemplate,
    std::vector<QPoint> positions, TovikAppEngine& engine)
    : TovikUndoCommand(QCoreApplication::translate("QObject", "New Fixture Instance"), engine),
      m_fixtureId(fixtureId), m_instanceTemplate(instanceTemplate),
      m_positions(std::move(positions))
{
}

CreateFixtureInstanceCommand::~CreateFixtureInstanceCommand() = default;

bool CreateFixtureInstanceCommand::prepare()
{
    // A fixture or space removed since the command was made gets no instances.
    if (m_positions.empty() || !Archive::findObject<Fixture>(m_fixtureId) ||
        !Archive::findObject<Space>(m_instanceTemplate.spaceId))
        return false;
    if (!PendaxOperations::checkCapacity(instanceArray, m_positions.size()))
        return false;
    bitvector instances(instanceBits);
    UsageTracker::getInstancesOfFixture(m_fixtureId, instances);
    if (instances.none())
        m_order =
            std::int32_t(PendaxOperations::nextEffectOrderInSpace(m_instanceTemplate.spaceId));
    return true;
}

void CreateFixtureInstanceCommand::doRedo()
{
    if (!stepRuns())
        return;
    if (state != 0) {
        swapEdits();
        return;
    }
    m_created = bitvector(instanceBits);
    for (const QPoint& position : m_positions) {
        const std::uint32_t id = PendaxOperations::createFixtureInstance(
            m_fixtureId, QPointF(position), m_instanceTemplate);
        if (id >= m_created.size())
            m_created.resize(id + 1);
        m_created.set(id);
    }
    if (m_order != -1)
        Archive::editObject<Fixture>(m_fixtureId)->setEffectOrder(std::uint32_t(m_order));
    FixtureSamplerMapping::updateForSpace(m_instanceTemplate.spaceId, m_rebuilds);
    PendaxOperations::collectSpaceTimelineOperations(m_instanceTemplate.spaceId, m_rebuilds);
    captureEdits();
}

void CreateFixtureInstanceCommand::doUndo()
{
    if (stepRuns())
        swapEdits();
}

void CreateFixtureInstanceCommand::beforeExecute()
{
    if (state != 1)
        return;
    if (TovikSelectionManager* selection = selectionManager())
        selection->selectFixtureInstances(m_created, SelectionManager::Deselect);
}

void CreateFixtureInstanceCommand::afterCommit()
{
    keepCapturedEdits();
    if (state == 0) {
        if (TovikSelectionManager* selection = selectionManager())
            selection->selectFixtureInstances(m_created, SelectionManager::ClearAndSelect);
    }
    queueRebuilds(m_rebuilds);
}

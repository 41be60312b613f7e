#include "commands/reassign_fixture_instance_command.h"

#include "commands/operations/fixture_creation_support.h"

#include "appengine/tovik_selection_manager.h"
#include "appengine/usage_tracker.h"
#include "operations/capacity_checks.h"
#include "operations/fixture_cleaner.h"
#include "operations/fixture_deletion.h"
#include "operations/fixture_lookups.h"
#include "operations/fixture_objects.h"
#include "operations/group_operations.h"
#include "operations/space_operations.h"
#include "output/patch_cache.h"

#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"
#include "model/fixture_sampler_mapping.h"

#include "zelkor_core/app/selection_manager.h"

#include "archive/object_access.h"

#include <QCoreApplication>

namespace {

constexpr Archive::ArrayId reassignFixtureArray = 2;
constexpr Archive::ArrayId reassignElementArray = 3;
constexpr Archive::ArrayId reassignInstanceArray = 4;
constexpr std::size_t reassignFixtureBits = 2000;
constexpr std::size_t reassignInstanceBits = 4000;

QString reassignText()
{
    return QCoreApplication::translate("QObject", "Reassign Fixture Instance");
}

std::uint32_t spaceOfInstance(std::uint32_t instanceId)
{
    const auto instance = Archive::findObject<FixtureInstance>(instanceId);
    return instance ? instance->getSpaceId() : Archive::INVALID_OBJECT;
}

} // namespace

ReassignFixtureInstanceCommand::ReassignFixtureInstanceCommand(std::uint32_t instanceId,
                                                               std::uint32_t fixtureId,
                                                               TovikAppEngine& engine)
    : TovikUndoCommand(reassignText(), engine), m_instanceId(instanceId), m_fixtureId(fixtureId),
      m_spaceId(spaceOfInstance(instanceId))
{
}

ReassignFixtureInstanceCommand::ReassignFixtureInstanceCommand(std::uint32_t instanceId,
                                                               const FixtureModelKey& modelKey,
                                                               TovikAppEngine& engine)
    : TovikUndoCommand(reassignText(), engine), m_instanceId(instanceId),
      m_spaceId(spaceOfInstance(instanceId)), m_newFixture(std::make_unique<FixtureSettings>())
{
    TovikOperations::initFixtureSettings(modelKey, *m_newFixture);
    m_newFixture->effectOrder = std::int32_t(PendaxOperations::nextEffectOrderInSpace(m_spaceId));
}

ReassignFixtureInstanceCommand::~ReassignFixtureInstanceCommand() = default;

bool ReassignFixtureInstanceCommand::prepare()
{
    const auto instance = Archive::findObject<FixtureInstance>(m_instanceId);
    if (!instance)
        return false;
    const std::uint32_t oldFixtureId = instance->getFixtureId();
    if (oldFixtureId == m_fixtureId)
        return false;
    if (UsageTracker::countInstancesOfFixture(oldFixtureId) == 1) {
        const PatchCache* cache = PatchCache::instance();
        if (cache && cache->hasRecords(oldFixtureId))
            m_patchedSourceId = oldFixtureId;
        else
            m_unpatchedSourceId = oldFixtureId;
    }
    if (!m_newFixture) {
        if (!Archive::findObject<Fixture>(m_fixtureId))
            return false;
        m_targetSpaceId = UsageTracker::getContainingSpace(m_fixtureId);
        return m_targetSpaceId == Archive::INVALID_OBJECT || m_targetSpaceId == m_spaceId;
    }
    return checkNewFixtureCapacity(oldFixtureId);
}

bool ReassignFixtureInstanceCommand::checkNewFixtureCapacity(std::uint32_t oldFixtureId)
{
    m_newFixture->modelId = UsageTracker::findFixtureModel(m_newFixture->modelKey);
    const auto model = Archive::findObject<FixtureModel>(m_newFixture->modelId);
    if (!model)
        return false;
    const bool freesOld = m_unpatchedSourceId != Archive::INVALID_OBJECT;
    if (!freesOld && !PendaxOperations::checkCapacity(reassignFixtureArray, 1))
        return false;
    std::int64_t elements = std::int64_t(model->elements().size());
    if (freesOld)
        if (const auto old = Archive::findObject<Fixture>(oldFixtureId))
            elements -= std::int64_t(old->elementIds().size());
    if (elements > 0 &&
        !PendaxOperations::checkCapacity(reassignElementArray, std::uint64_t(elements)))
        return false;
    if (UsageTracker::findModelGroup(m_newFixture->modelKey) == Archive::INVALID_OBJECT &&
        !PendaxOperations::checkGroupCapacity(1, true))
        return false;
    m_newFixture->output.dimmerCurve = model->spec().dimmerCurve;
    return true;
}

void ReassignFixtureInstanceCommand::createTargetFixture()
{
    const auto model = Archive::findCurrentObject<FixtureModel>(m_newFixture->modelId);
    const std::int64_t number = UsageTracker::nextFreeId(reassignFixtureArray, 0, true);
    m_newFixture->number = number > 0 ? std::uint32_t(number) : 0;
    m_newFixture->name = model->spec().displayName(true);
    m_fixtureId = PendaxOperations::createFixtureFromSettings(*m_newFixture);
    PendaxOperations::addFixtureToDefaultGroup(*Archive::findCurrentObject<Fixture>(m_fixtureId),
                                               m_rebuilds);
}

void ReassignFixtureInstanceCommand::doRedo()
{
    if (!stepRuns())
        return;
    if (state != 0) {
        swapEdits();
        return;
    }
    if (m_newFixture)
        createTargetFixture();
    TovikOperations::reassignFixtureInstance(m_fixtureId, m_instanceId);
    FixtureSamplerMapping::updateForInstance(m_instanceId, m_rebuilds);
    PendaxOperations::collectSpaceTimelineOperations(m_spaceId, m_rebuilds);
    bitvector source(reassignFixtureBits);
    if (m_unpatchedSourceId != Archive::INVALID_OBJECT) {
        source.set(m_unpatchedSourceId);
        PendaxOperations::FixtureDeletionUndoData deletion;
        PendaxOperations::deleteFixtures(deletion, source, bitvector(reassignInstanceBits),
                                         m_rebuilds);
    } else if (m_patchedSourceId != Archive::INVALID_OBJECT) {
        source.set(m_patchedSourceId);
        PendaxOperations::FixtureCleaner cleaner;
        cleaner.removeFromScenesAndMatrices(source, m_rebuilds);
        cleaner.removeFromSpaceGroups(source, m_rebuilds);
    }
    captureEdits();
}

void ReassignFixtureInstanceCommand::doUndo()
{
    if (stepRuns())
        swapEdits();
}

void ReassignFixtureInstanceCommand::beforeExecute()
{
    TovikSelectionManager* selection = selectionManager();
    if (!selection)
        return;
    m_wasSelected = selection->isSelected(reassignInstanceArray, m_instanceId);
    selection->selectFixtureInstance(m_instanceId, SelectionManager::Deselect);
}

void ReassignFixtureInstanceCommand::afterCommit()
{
    keepCapturedEdits();
    if (TovikSelectionManager* selection = selectionManager()) {
        if (state == 0)
            selection->selectFixtureInstance(m_instanceId, SelectionManager::ClearAndSelect);
        else if (m_wasSelected)
            selection->selectFixtureInstance(m_instanceId, SelectionManager::Select);
    }
    queueRebuilds(m_rebuilds);
}

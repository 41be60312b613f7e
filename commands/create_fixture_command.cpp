#include "commands/create_fixture_command.h"

#include "commands/operations/fixture_creation_support.h"
#include "commands/operations/tovik_capacity_checks.h"

#include "appengine/tovik_selection_manager.h"
#include "appengine/usage_tracker.h"
#include "operations/fixture_lookups.h"
#include "operations/fixture_objects.h"
#include "operations/space_operations.h"

#include "model/fixture_model.h"
#include "model/fixture_sampler_mapping.h"
#include "model/space.h"

#include "zelkor_core/app/selection_manager.h"

#include "archive/object_access.h"

#include <QCoreApplication>

#include <utility>

namespace {

constexpr Archive::ArrayId createdFixtureArray = 2;
// Positions farther out than this from a space's origin are not plan positions.
constexpr int creationCoordinateLimit = 1 << 24;

bool isPlanPosition(const QPoint& point)
{
    return point.x() > -creationCoordinateLimit && point.x() < creationCoordinateLimit &&
           point.y() > -creationCoordinateLimit && point.y() < creationCoordinateLimit;
}

} // namespace

CreateFixtureCommand::CreateFixtureCommand(const FixtureModelKey& modelKey, std::uint32_t spaceId,
                                           std::vector<QPoint> positions, TovikAppEngine& engine)
    : TovikUndoCommand(QCoreApplication::translate("QObject", "New Fixture"), engine),
      m_positions(std::move(positions))
{
    TovikOperations::initFixtureSettings(modelKey, m_settings);
    m_settings.effectOrder = std::int32_t(PendaxOperations::nextEffectOrderInSpace(spaceId));
    if (const auto model = Archive::findObject<FixtureModel>(m_settings.modelId))
        PendaxOperations::applyModelInstanceDefaults(m_instanceTemplate, model->spec());
    m_instanceTemplate.spaceId = spaceId;
}

CreateFixtureCommand::~CreateFixtureCommand() = default;

bitvector CreateFixtureCommand::createdFixtureIds() const
{
    return PendaxOperations::createdFixtureIds(m_created);
}

bool CreateFixtureCommand::prepare()
{
    m_settings.modelId = UsageTracker::findFixtureModel(m_settings.modelKey);
    const auto model = Archive::findObject<FixtureModel>(m_settings.modelId);
    if (!model || !Archive::findObject<Space>(m_instanceTemplate.spaceId))
        return false;
    for (const QPoint& position : m_positions)
        if (!isPlanPosition(position))
            return false;
    if (m_positions.empty())
        return false;
    return TovikOperations::checkFixtureCreationCapacity(m_positions.size(), *model);
}

void CreateFixtureCommand::doRedo()
{
    if (!stepRuns() || m_inert)
        return;
    if (state == 0) {
        const auto model = Archive::findCurrentObject<FixtureModel>(m_settings.modelId);
        const std::int64_t number = UsageTracker::nextFreeId(createdFixtureArray, 0, true);
        if (!model || number <= 0)
            return;
        m_settings.number = std::uint32_t(number);
        m_settings.name = model->spec().displayName(false);
        m_created = PendaxOperations::createFixtures(m_positions, m_settings, m_instanceTemplate,
                                                     {}, m_rebuilds);
    } else {
        TovikOperations::redoFixtureCreation(m_created, m_rebuilds, m_cleaner);
    }
    collectSpaceWork();
}

void CreateFixtureCommand::doUndo()
{
    if (!stepRuns() || m_inert)
        return;
    TovikOperations::undoFixtureCreation(m_created, m_cleaner, m_rebuilds);
    collectSpaceWork();
}

void CreateFixtureCommand::collectSpaceWork()
{
    FixtureSamplerMapping::updateForSpace(m_instanceTemplate.spaceId, m_rebuilds);
    PendaxOperations::collectSpaceTimelineOperations(m_instanceTemplate.spaceId, m_rebuilds);
}

void CreateFixtureCommand::beforeExecute()
{
    if (state != 1 || m_created.fixtures.empty())
        return;
    if (TovikSelectionManager* selection = selectionManager())
        selection->selectFixtures(createdFixtureIds(), SelectionManager::Deselect);
}

void CreateFixtureCommand::afterCommit()
{
    if (state == 0 && !m_created.fixtures.empty()) {
        const bitvector ids = createdFixtureIds();
        if (TovikSelectionManager* selection = selectionManager())
            selection->selectFixtures(ids, SelectionManager::ClearAndSelect);
        postObjectCreated(createdFixtureArray, ids);
    }
    queueRebuilds(m_rebuilds);
}

void CreateFixtureCommand::onFailure()
{
    TovikUndoCommand::onFailure();
    // A rolled-back first execution leaves a record of objects that do not exist: no undo or
    // redo operation may run on it.
    if (state == 0) {
        m_created = PendaxOperations::CreatedFixtures();
        m_cleaner.clear();
        m_inert = true;
    }
}

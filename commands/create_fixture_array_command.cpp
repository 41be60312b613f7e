#include "commands/create_fixture_array_command.h"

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

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr Archive::ArrayId arrayFixtureArray = 2;

// An array's fixture length as an instance's cell size; the model's own for none.
std::uint16_t instanceLength(std::int32_t length, std::uint16_t modelLength)
{
    return length > 0 ? std::uint16_t(std::min<std::int32_t>(length, UINT16_MAX)) : modelLength;
}

// Degrees of a placement as an instance stores them, 0 to 359.
std::uint16_t instanceAngle(double degrees)
{
    if (!std::isfinite(degrees))
        return 0;
    const double turned = std::fmod(std::trunc(degrees), 360.0);
    return std::uint16_t(turned < 0 ? turned + 360 : turned);
}

} // namespace

CreateFixtureArrayCommand::CreateFixtureArrayCommand(TovikAppEngine& engine,
                                                     const FixtureArray& array,
                                                     std::vector<FixtureArrayPosition> placements)
    : TovikUndoCommand(QCoreApplication::translate("QObject", "Create Fixture Array"), engine),
      m_placements(std::move(placements)), m_array(array)
{
    TovikOperations::initFixtureSettings(array.fixtureType, m_description);
    const auto spaceId = std::uint32_t(array.spaceId);
    m_description.effectOrder = std::int32_t(PendaxOperations::nextEffectOrderInSpace(spaceId));
    m_instanceTemplate.spaceId = spaceId;
}

CreateFixtureArrayCommand::~CreateFixtureArrayCommand() = default;

bitvector CreateFixtureArrayCommand::createdFixtureIds() const
{
    return PendaxOperations::createdFixtureIds(m_created);
}

bool CreateFixtureArrayCommand::prepare()
{
    // The space may have gone while the array was laid out.
    if (m_instanceTemplate.spaceId == Archive::INVALID_OBJECT ||
        !Archive::findObject<Space>(m_instanceTemplate.spaceId))
        return false;
    TovikOperations::initFixtureSettings(m_array.fixtureType, m_description);
    const auto model = Archive::findObject<FixtureModel>(m_description.modelId);
    if (!model || m_placements.empty())
        return false;
    const int count = std::max(FixtureArray::fixtureCount(m_array), 0);
    if (!TovikOperations::checkFixtureCreationCapacity(std::uint64_t(count), *model))
        return false;
    m_description.name = model->spec().displayName(true);
    PendaxOperations::applyModelInstanceDefaults(m_instanceTemplate, model->spec());
    m_instanceTemplate.width = instanceLength(m_array.fixtureWidth, m_instanceTemplate.width);
    m_instanceTemplate.height = instanceLength(m_array.fixtureHeight, m_instanceTemplate.height);
    m_instanceTemplate.shape = m_array.fixtureShape;
    return true;
}

std::vector<PendaxOperations::FixturePlacement> CreateFixtureArrayCommand::fixturePlacements() const
{
    std::vector<PendaxOperations::FixturePlacement> placed;
    placed.reserve(m_placements.size());
    for (const FixtureArrayPosition& placement : m_placements)
        placed.push_back(
            {placement.offset + m_array.localPosition, instanceAngle(placement.angle)});
    return placed;
}

void CreateFixtureArrayCommand::doRedo()
{
    if (!stepRuns() || m_inert)
        return;
    if (state == 0) {
        const std::int64_t number = UsageTracker::nextFreeId(arrayFixtureArray, 0, true);
        m_description.number = number > 0 ? std::uint32_t(number) : 0;
        m_created = PendaxOperations::createFixtures(fixturePlacements(), m_description,
                                                     m_instanceTemplate, {}, m_rebuilds);
    } else {
        TovikOperations::redoFixtureCreation(m_created, m_rebuilds, m_cleaner);
    }
    collectSpaceWork();
}

void CreateFixtureArrayCommand::doUndo()
{
    if (!stepRuns() || m_inert)
        return;
    TovikOperations::undoFixtureCreation(m_created, m_cleaner, m_rebuilds);
    collectSpaceWork();
}

void CreateFixtureArrayCommand::collectSpaceWork()
{
    FixtureSamplerMapping::updateForSpace(m_instanceTemplate.spaceId, m_rebuilds);
    PendaxOperations::collectSpaceTimelineOperations(m_instanceTemplate.spaceId, m_rebuilds);
}

void CreateFixtureArrayCommand::beforeExecute()
{
    if (state != 1 || m_created.fixtures.empty())
        return;
    if (TovikSelectionManager* selection = selectionManager())
        selection->selectFixtures(createdFixtureIds(), SelectionManager::Deselect);
}

void CreateFixtureArrayCommand::afterCommit()
{
    if (state == 0 && !m_created.fixtures.empty()) {
        const bitvector ids = createdFixtureIds();
        if (TovikSelectionManager* selection = selectionManager())
            selection->selectFixtures(ids, SelectionManager::ClearAndSelect);
        postObjectCreated(arrayFixtureArray, ids);
    }
    queueRebuilds(m_rebuilds);
    // Every execution collects its own rebuilds.
    m_rebuilds.clear();
}

void CreateFixtureArrayCommand::onFailure()
{
    TovikUndoCommand::onFailure();
    // A rolled-back first execution leaves a record of objects that do not exist: the command
    // stays on the stack, but no undo or redo may run on that record.
    if (state == 0) {
        m_created = PendaxOperations::CreatedFixtures();
        m_cleaner.clear();
        m_inert = true;
    }
}

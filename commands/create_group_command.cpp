#include "commands/create_group_command.h"

#include "appengine/next_space_colour.h"
#include "appengine/space_group_cache.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/usage_tracker.h"
#include "operations/capacity_checks.h"
#include "operations/fixture_sampler_operations.h"
#include "operations/group_operations.h"

#include "model/fixture.h"
#include "model/fixture_sampler_cache.h"
#include "model/fixture_sampler_mapping.h"
#include "model/group.h"
#include "model/pixel_matrix.h"
#include "model/space.h"

#include "zelkor_core/app/selection_manager.h"

#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QCoreApplication>

namespace {

constexpr Archive::ArrayId createdGroupArray = 5;
constexpr std::size_t createdGroupBits = 1867;

QString createGroupTr(const char* text)
{
    return QCoreApplication::translate("CreateGroupCommand", text);
}

} // namespace

CreateGroupCommand::CreateGroupCommand(std::int32_t spaceId, TovikAppEngine& engine)
    : TovikUndoCommand(createGroupTr("Create empty group"), engine), m_spaceId(spaceId)
{
}

CreateGroupCommand::CreateGroupCommand(const bitvector& fixtureIds, TovikAppEngine& engine)
    : TovikUndoCommand(createGroupTr("Create group from selection"), engine),
      m_fixtureIds(fixtureIds), m_spaceId(-1)
{
}

CreateGroupCommand::~CreateGroupCommand() = default;

bool CreateGroupCommand::prepare()
{
    if (m_fixtureIds.any())
        findCommonSpace();
    // No space, or one that is gone meanwhile: nothing to make, and nothing to say.
    if (m_spaceId == -1 || !Archive::findObject<Space>(Archive::ObjectId(m_spaceId)))
        return false;
    const std::size_t groups = engine.spaceGroupCache().groupsOfSpace(m_spaceId).count();
    if (groups >= std::size_t(maximumGroupsPerSpace)) {
        PendaxOperations::showCapacityRefusal(
            createGroupTr("There is insufficient capacity to add any more groups to this space."),
            createGroupTr("You can only add %1 groups to a space.").arg(maximumGroupsPerSpace));
        return false;
    }
    if (PendaxOperations::remainingCapacity(createdGroupArray) == 0) {
        PendaxOperations::showCapacityRefusal(
            createGroupTr("There is insufficient capacity to add any more groups."), QString());
        return false;
    }
    return true;
}

void CreateGroupCommand::findCommonSpace()
{
    bool first = true;
    for (const std::size_t id : Zelkor::setBitIds(m_fixtureIds)) {
        const auto space = std::int32_t(UsageTracker::getContainingSpace(std::uint32_t(id)));
        if (first)
            m_spaceId = space;
        else if (space != m_spaceId)
            m_spaceId = -1;
        first = false;
    }
}

void CreateGroupCommand::doRedo()
{
    step();
}

void CreateGroupCommand::doUndo()
{
    step();
}

void CreateGroupCommand::step()
{
    recordOrSwap([this] { create(); });
    // An undo removed the sampler: its cached grid and geometry must not outlive it.
    if (state == 1 && m_pixelMatrixId >= 0)
        FixtureSamplerCache::invalidate(std::uint32_t(m_pixelMatrixId));
}

void CreateGroupCommand::create()
{
    const auto spaceId = std::uint32_t(m_spaceId);
    const std::uint32_t groupId = PendaxOperations::createGroup(PendaxOperations::GroupSpec{});
    m_groupId = std::int32_t(groupId);

    Archive::ObjectId matrixId = Archive::INVALID_OBJECT;
    Archive::addObject(getArrayIdForType<PixelMatrix>(), matrixId,
                       Archive::ObjectPtr<PixelMatrix>::create());
    PendaxOperations::createFixtureSampler(matrixId);
    m_pixelMatrixId = std::int32_t(matrixId);
    {
        const Archive::ObjectPtr<Group> group = Archive::editObject<Group>(groupId);
        for (const std::size_t id : Zelkor::setBitIds(m_fixtureIds)) {
            if (const auto fixture = Archive::findCurrentObject<Fixture>(std::uint32_t(id)))
                group->insertMember(FixOrGroupKey::fromValue(fixture->packedKey()), -1);
        }
        group->setSpaceId(spaceId);
        group->setColour(nextSpaceColour(engine, spaceId));
        group->setPixelMatrixId(matrixId);
    }
    UsageTracker::setPixelMatrixOwner(matrixId, SamplerOwner{createdGroupArray, groupId});
    FixtureSamplerMapping::updateGroupSampler(groupId, m_rebuilds);
}

void CreateGroupCommand::beforeExecute()
{
    if (state != 1 || m_groupId < 0)
        return;
    if (TovikSelectionManager* selection = selectionManager())
        selection->selectGroup(Archive::ObjectId(m_groupId), SelectionManager::Deselect);
}

void CreateGroupCommand::afterCommit()
{
    keepCapturedEdits();
    if (state == 0 && m_groupId >= 0) {
        if (TovikSelectionManager* selection = selectionManager())
            selection->selectGroup(Archive::ObjectId(m_groupId), SelectionManager::ClearAndSelect);
        postObjectCreated(createdGroupArray,
                          Zelkor::makeBitvector(createdGroupBits, std::uint32_t(m_groupId)));
    }
    queueRebuilds(m_rebuilds);
}

void CreateGroupCommand::onFailure()
{
    TovikUndoCommand::onFailure();
    // A failed first execution was rolled back: the group does not exist.
    if (state == 0) {
        m_groupId = -1;
        m_pixelMatrixId = -1;
        m_rebuilds.clear();
    }
}

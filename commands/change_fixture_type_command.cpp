#include "commands/change_fixture_type_command.h"

#include "commands/operations/fixture_creation_support.h"

#include "appengine/engine_service.h"
#include "appengine/scene_editor_access.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/usage_tracker.h"
#include "operations/capacity_checks.h"
#include "operations/group_operations.h"
#include "operations/patch_operations.h"
#include "operations/space_operations.h"
#include "operations/static_scene_looks.h"
#include "output/patch_cache.h"

#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"
#include "model/fixture_sampler_mapping.h"
#include "model/group.h"

#include "archive/object_access.h"

#include <QCoreApplication>

namespace {

constexpr std::uint32_t typeFixtureKind = 2;
constexpr std::uint32_t typeModelKind = 34;
constexpr std::size_t typeInstanceBits = 4000;
// "All Fixtures", the parent of every default group.
constexpr std::uint32_t typeAllFixturesGroup = 1;
// The scene editor, whose value slots normalise the static scenes' looks.
constexpr int typeSceneEditorMember = 77;

bool isDaliModel(const FixtureModel& model)
{
    return model.spec().modelClass == FixtureSettings::daliModelClass;
}

} // namespace

ChangeFixtureTypeCommand::ChangeFixtureTypeCommand(std::uint32_t fixtureId,
                                                   const FixtureModelKey& newModelKey,
                                                   TovikAppEngine& engine)
    : TovikUndoCommand(QCoreApplication::translate("QObject", "Change Fixture Type"), engine),
      m_fixtureId(fixtureId), m_oldModelKey(0xFFFF, 0xFFFF, 0xFFFF), m_newModelKey(newModelKey)
{
}

ChangeFixtureTypeCommand::~ChangeFixtureTypeCommand() = default;

bool ChangeFixtureTypeCommand::prepare()
{
    const auto fixture = Archive::findObject<Fixture>(m_fixtureId);
    if (!fixture)
        return false;
    m_newModelId = UsageTracker::findFixtureModel(m_newModelKey);
    m_oldModelId = fixture->fixtureModelId();
    if (m_newModelId == m_oldModelId)
        return false;
    const auto oldModel = Archive::findObject<FixtureModel>(m_oldModelId);
    const auto newModel = Archive::findObject<FixtureModel>(m_newModelId);
    if (!oldModel || !newModel || oldModel->elements().size() != newModel->elements().size() ||
        isDaliModel(*oldModel) != isDaliModel(*newModel))
        return false;
    const bool onlyUser =
        UsageTracker::getReferences(typeModelKind, m_oldModelId, typeFixtureKind).size() <= 1;
    if (UsageTracker::findModelGroup(m_newModelKey) == Archive::INVALID_OBJECT && !onlyUser &&
        !PendaxOperations::checkGroupCapacity(1, true))
        return false;
    m_oldModelKey = oldModel->spec().key;
    m_oldFootprint = oldModel->footprint(-1, true);
    m_newFootprint = newModel->footprint(-1, true);
    return true;
}

void ChangeFixtureTypeCommand::doRedo()
{
    if (!stepRuns())
        return;
    if (state != 0) {
        swapEdits();
        return;
    }
    changeModel();
    changePatch();
    changeGroups();
    UsageTracker::removeReference(typeModelKind, m_oldModelId, typeFixtureKind, m_fixtureId);
    UsageTracker::addReference(typeModelKind, m_newModelId, typeFixtureKind, m_fixtureId);
    applyInstanceDefaults();
    normaliseStaticSceneLooks();
    const std::uint32_t spaceId = UsageTracker::getContainingSpace(m_fixtureId);
    if (spaceId != Archive::INVALID_OBJECT) {
        FixtureSamplerMapping::updateForSpace(spaceId, m_rebuilds);
        PendaxOperations::collectSpaceTimelineOperations(spaceId, m_rebuilds);
    }
    captureEdits();
}

void ChangeFixtureTypeCommand::doUndo()
{
    if (stepRuns())
        swapEdits();
}

void ChangeFixtureTypeCommand::changeModel()
{
    Archive::editObject<Fixture>(m_fixtureId)->changeModel(m_newModelId);
}

void ChangeFixtureTypeCommand::changePatch()
{
    if (m_oldFootprint == m_newFootprint)
        return;
    const PatchCache* cache = PatchCache::instance();
    if (!cache)
        return;
    const PatchRecordContainer records = cache->recordsOfFixture(m_fixtureId);
    PendaxOperations::unpatchFixtures(records, nullptr, m_rebuilds);
    if (m_newFootprint < m_oldFootprint)
        PendaxOperations::patchFixtures(TovikOperations::retargetPatchRecords(records, m_fixtureId),
                                        nullptr, m_rebuilds);
}

void ChangeFixtureTypeCommand::changeGroups()
{
    const auto fixture = Archive::findCurrentObject<Fixture>(m_fixtureId);
    const FixOrGroupKey key = FixOrGroupKey::fromValue(fixture->packedKey());
    const std::uint32_t oldGroupId = UsageTracker::findModelGroup(m_oldModelKey);
    if (auto group = Archive::editObject<Group>(oldGroupId)) {
        group->removeMember(key);
        if (group->members().empty())
            PendaxOperations::deleteGroup(oldGroupId, typeAllFixturesGroup);
    }
    PendaxOperations::addFixtureToDefaultGroup(*fixture, m_rebuilds);
}

void ChangeFixtureTypeCommand::applyInstanceDefaults()
{
    const auto model = Archive::findCurrentObject<FixtureModel>(m_newModelId);
    bitvector instances(typeInstanceBits);
    UsageTracker::getInstancesOfFixture(m_fixtureId, instances);
    for (auto id = instances.find_first(); id != bitvector::npos; id = instances.find_next(id)) {
        const auto instance = Archive::findCurrentObject<FixtureInstance>(std::uint32_t(id));
        const auto& spec = model->spec();
        if (!instance || (instance->getWidth() == spec.elementWidth &&
                          instance->getHeight() == spec.elementHeight &&
                          instance->getPlanShape() == ElementShape(spec.elementShape)))
            continue;
        auto edited = Archive::editObject<FixtureInstance>(std::uint32_t(id));
        edited->setCellSize(spec.elementWidth, spec.elementHeight);
        edited->setPlanShape(ElementShape(spec.elementShape));
    }
}

// The static scenes keep only values the fixture's new model still has slots for; the record and
// swap of the step holds their former looks for undo.
void ChangeFixtureTypeCommand::normaliseStaticSceneLooks()
{
    auto* editor = engine.serviceAs<SceneEditorAccess>(typeSceneEditorMember);
    if (LookValueTable* table = editor ? editor->lookValueTable() : nullptr)
        PendaxOperations::rebuildStaticSceneLooks(*table, m_rebuilds);
}

void ChangeFixtureTypeCommand::afterCommit()
{
    keepCapturedEdits();
    queueRebuilds(m_rebuilds);
}

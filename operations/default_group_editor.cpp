#include "operations/default_group_editor.h"

#include "operations/group_operations.h"
#include "operations/timeline_rebuild_collection.h"

#include "model/fixture.h"
#include "model/fixture_model.h"

#include "archive/const_object_ptr.h"
#include "archive/object_access.h"

DefaultGroupEditor::DefaultGroupEditor(TimelineBuilder::OperationsMap& operations,
                                       const FixtureModelKey& key)
    : m_operations(operations)
{
    open(key);
}

DefaultGroupEditor::DefaultGroupEditor(TimelineBuilder::OperationsMap& operations,
                                       const Fixture& fixture)
    : m_operations(operations)
{
    const auto model = Archive::ConstObjectPtr<FixtureModel>::findCurrent(fixture.fixtureModelId());
    if (model)
        open(model->spec().key);
}

DefaultGroupEditor::~DefaultGroupEditor() noexcept(false)
{
    if (m_groupId != Archive::INVALID_OBJECT)
        PendaxOperations::collectGroupOperations(m_groupId, m_operations);
}

void DefaultGroupEditor::open(const FixtureModelKey& key)
{
    m_group = PendaxOperations::ensureDefaultGroup(key);
    m_groupId = m_group ? m_group->id : Archive::INVALID_OBJECT;
}

void DefaultGroupEditor::addFixture(std::uint32_t fixtureId)
{
    if (const auto fixture = Archive::ConstObjectPtr<Fixture>::findCurrent(fixtureId))
        addFixture(*fixture);
}

void DefaultGroupEditor::addFixture(const Fixture& fixture)
{
    if (m_group)
        m_group->insertMember(FixOrGroupKey::fromValue(fixture.packedKey()), -1);
}

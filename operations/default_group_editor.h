// Adds fixtures to the default group of one fixture type for the length of one edit: it opens
// (creating when needed) the type's group and, when it goes, collects the timeline rebuilds of
// that group and of "All Fixtures" into the caller's map. It must go before the caller hands
// the map to the frame-array build.
#pragma once

#include "model/fixture_model_key.h"
#include "model/group.h"
#include "model/programming/timeline_builder_operations.h"

#include "archive/object_access.h"

#include <cstdint>

class Fixture;

class DefaultGroupEditor
{
public:
    DefaultGroupEditor(TimelineBuilder::OperationsMap& operations, const FixtureModelKey& key);
    // The default group of the fixture's type; none when the type is missing.
    DefaultGroupEditor(TimelineBuilder::OperationsMap& operations, const Fixture& fixture);
    // Collects for the group and for "All Fixtures"; database errors pass on.
    ~DefaultGroupEditor() noexcept(false);

    DefaultGroupEditor(const DefaultGroupEditor&) = delete;
    DefaultGroupEditor& operator=(const DefaultGroupEditor&) = delete;

    // Appends the fixture's whole-fixture key at the end of the members (unchecked).
    void addFixture(std::uint32_t fixtureId);
    void addFixture(const Fixture& fixture);

    // The group's id, INVALID_OBJECT when none is open.
    std::uint32_t groupId() const { return m_groupId; }

private:
    void open(const FixtureModelKey& key);

    TimelineBuilder::OperationsMap& m_operations;
    std::uint32_t m_groupId = Archive::INVALID_OBJECT;
    Archive::ObjectPtr<Group> m_group;
};

// A database holding the typed arrays the capacity checks count, with small capacities, made the
// current project for each test; a recording user interface and settable usage counts are
// installed for the checks and removed again after the test.
#pragma once

#include "support/array_table_database.h"
#include "support/recording_user_interface.h"

#include "operations/capacity_counts.h"
#include "operations/pendax_operations.h"

#include "model/controller.h"
#include "model/fixture_model_key.h"
#include "model/function.h"
#include "model/universe.h"

#include "archive/array_definition.h"
#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_array.h"
#include "archive/object_ptr.h"

#include <gtest/gtest.h>

#include <map>

namespace CapacityTest {

// Usage counts as the test sets them.
class FixedCapacityCounts : public CapacityCounts
{
public:
    std::uint32_t getStationCount() const override { return stations; }
    std::uint32_t countFreeFunctionIds() const override { return freeFunctions; }
    std::uint32_t getRemoteDeviceCount(std::uint32_t controllerId) const override
    {
        const auto found = remoteDevices.find(controllerId);
        return found == remoteDevices.end() ? 0 : found->second;
    }
    Archive::ObjectId findModelGroup(const FixtureModelKey& key) const override
    {
        const auto found = modelGroups.find(key.value());
        return found == modelGroups.end() ? Archive::INVALID_OBJECT : found->second;
    }

    std::uint32_t stations = 0;
    std::uint32_t freeFunctions = 0;
    std::map<std::uint32_t, std::uint32_t> remoteDevices;
    std::map<std::uint32_t, Archive::ObjectId> modelGroups;
};

// Every kind the checks read gets this many places unless the table below says otherwise.
constexpr int defaultTestCapacity = 5;

// The typed arrays the capacity checks count.
inline const Archive::ArrayDefinition* capacityArrays()
{
    static const Archive::ArrayDefinition definitions[] = {
        {2, 0xBFFFFFFFu, QStringLiteral("fixture"), defaultTestCapacity},
        {3, 0xBFFFFFFFu, QStringLiteral("fixture_element"), 20},
        {4, 0xBFFFFFFFu, QStringLiteral("fixture_instance"), defaultTestCapacity},
        {5, 0xBFFFFFFFu, QStringLiteral("group"), defaultTestCapacity},
        {6, 0xBFFFFFFFu, QStringLiteral("static_scene"), defaultTestCapacity},
        {7, 0xBFFFFFFFu, QStringLiteral("media_clip"), defaultTestCapacity},
        {8, 0xBFFFFFFFu, QStringLiteral("pixel_matrix"), defaultTestCapacity},
        {9, 0xBFFFFFFFu, QStringLiteral("frame_array"), defaultTestCapacity},
        {12, 0xBFFFFFFFu, QStringLiteral("dali_interface"), defaultTestCapacity},
        {13, 0xBFFFFFFFu, QStringLiteral("dali_scene"), defaultTestCapacity},
        {14, 0xBFFFFFFFu, QStringLiteral("timeline"), defaultTestCapacity},
        {19, 0xBFFFFFFFu, QStringLiteral("controller"), 40},
        {20, 0xBFFFFFFFu, QStringLiteral("remote_device"), defaultTestCapacity},
        {21, 0xBFFFFFFFu, QStringLiteral("kinet_power_supply"), defaultTestCapacity},
        {23, 0xBFFFFFFFu, QStringLiteral("layout"), defaultTestCapacity},
        {28, 0xBFFFFFFFu, QStringLiteral("object_folder"), defaultTestCapacity},
        {30, 0xBFFFFFFFu, QStringLiteral("universe"), 80},
        {34, 0xBFFFFFFFu, QStringLiteral("fixture_model"), defaultTestCapacity},
        {45, 0xBFFFFFFFu, QStringLiteral("space"), defaultTestCapacity},
        {46, 0xBFFFFFFFu, QStringLiteral("tag_set"), defaultTestCapacity},
        {47, 0xBFFFFFFFu, QStringLiteral("tag"), defaultTestCapacity},
        {48, 0xBFFFFFFFu, QStringLiteral("scene"), defaultTestCapacity},
        {49, 0xBFFFFFFFu, QStringLiteral("fixture_sampler"), defaultTestCapacity},
        {50, 0xBFFFFFFFu, QStringLiteral("station"), defaultTestCapacity},
        {51, 0xBFFFFFFFu, QStringLiteral("background_element"), defaultTestCapacity},
        {-1, 0, QString(), 0}};
    return definitions;
}

class CapacityDatabaseTest : public ArrayTableDatabaseTest
{
protected:
    CapacityDatabaseTest()
        : ArrayTableDatabaseTest(capacityArrays(), QStringLiteral("capacity test"))
    {
    }

    void SetUp() override
    {
        ArrayTableDatabaseTest::SetUp();
        PendaxOperations::setUserInterface(&ui);
        PendaxOperations::setCapacityCounts(&counts);
    }

    void TearDown() override
    {
        PendaxOperations::setUserInterface(nullptr);
        PendaxOperations::setCapacityCounts(nullptr);
        ArrayTableDatabaseTest::TearDown();
    }

    // Fills `count` places of the kind; the checks count objects, not what they are.
    void fill(Archive::ArrayId kind, int count)
    {
        Archive::EditTransaction transaction(dbId);
        for (int i = 0; i < count; ++i) {
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(kind, id, Archive::ObjectPtr<Function>::create(), dbId);
        }
        transaction.commit();
    }

    // Fills the kind up to `free` places left.
    void leaveFree(Archive::ArrayId kind, int free)
    {
        fill(kind, int(Archive::arrayIdLimit(kind)) - int(Archive::objectCount(kind)) - free);
    }

    Archive::ObjectId addUniverse(OutputDriverType protocol, std::uint32_t number)
    {
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(
            30, id, Archive::ObjectPtr<Universe>::create(0, UniverseAddress(protocol, number)),
            dbId);
        transaction.commit();
        return id;
    }

    Archive::ObjectId addController(HardwareType kind, const QString& name)
    {
        Archive::EditTransaction transaction(dbId);
        auto controller = Archive::ObjectPtr<Controller>::create();
        controller->setKind(kind);
        controller->setUserId(UserObjectId(1, name));
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(19, id, controller, dbId);
        transaction.commit();
        return id;
    }

    RecordingUserInterface ui;
    FixedCapacityCounts counts;
};

} // namespace CapacityTest

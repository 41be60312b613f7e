// Fixture models, model groups and function ids through the tracker; object folders, the
// media-clip counter and the compositions of a parent.
#include "usage_objects.h"

#include "model/fixture_model.h"
#include "model/hue_table.h"

#include <gtest/gtest.h>

namespace {

using UsageTest::addPreparedObject;
using UsageTest::committedUsedCount;
using UsageTest::TrackerDatabaseTest;

const FixtureModelKey keyA = FixtureModelKey::fromValue(0x00010001);
const FixtureModelKey keyB = FixtureModelKey::fromValue(0x00020002);
const FixtureModelKey keyDali = FixtureModelKey::fromValue(0x00030003);

Archive::ObjectPtr<FixtureModel> makeModel(const FixtureModelKey& key, std::uint32_t modelClass,
                                           bool hueTables)
{
    auto model = Archive::ObjectPtr<FixtureModel>::create();
    model->spec().key = key;
    model->spec().modelClass = modelClass;
    model->spec().uuid = QUuid::createUuid();
    FixtureModelElement element;
    element.parameters[0] = Parameter();
    if (hueTables) {
        element.parameters[4] = Parameter();
        HueTable table;
        table.functionNumber = 4;
        table.name = "Red";
        model->setHueTables({table});
    }
    model->setElements({element});
    return model;
}

class ModelUsageTest : public TrackerDatabaseTest
{
protected:
    Archive::ConstObjectPtr<FixtureModel> addModel(std::uint32_t id, const FixtureModelKey& key,
                                                   std::uint32_t modelClass = 0,
                                                   bool hueTables = false)
    {
        const auto model = addPreparedObject(makeModel(key, modelClass, hueTables), id);
        UsageTracker::addFixtureModel(*model);
        return model;
    }

    // The free-function vector as a rebuild leaves it: 32 ... 63 free, less the given ids.
    void setFreeFunctions(std::initializer_list<std::uint32_t> taken)
    {
        edit([&] {
            auto record = editUsageRecord<FunctionUsage>(FunctionUsage::recordId);
            record->freeFunctionIds.set();
            for (std::uint32_t id = 0; id < 32; ++id)
                record->freeFunctionIds.reset(id);
            for (std::uint32_t id : taken)
                record->freeFunctionIds.reset(id);
        });
    }
};

TEST_F(ModelUsageTest, ModelsAreFoundByKeyAndCountHueTables)
{
    edit([&] {
        addModel(3, keyA);
        addModel(5, keyB, 0, true);
        addModel(6, keyA);
    });
    EXPECT_EQ(UsageTracker::findFixtureModel(keyA), 3u);
    EXPECT_EQ(UsageTracker::findFixtureModel(keyB), 5u);
    EXPECT_EQ(UsageTracker::findFixtureModel(keyDali), Archive::INVALID_OBJECT);
    EXPECT_EQ(committedUsedCount(38), 1);
    EXPECT_EQ(UsageTracker::findHueTableFunction(5, "Red"), 4u);
    EXPECT_EQ(UsageTracker::getHueTableFunctions(5).size(), 1u);
    EXPECT_TRUE(UsageTracker::getHueTableFunctions(3).empty());
    const auto names = UsageTracker::getHueTableNames();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names.front().name, "Red");
    EXPECT_EQ(names.front().rank, 0);

    const auto spec = Archive::findObject<FixtureModel>(5)->spec();
    FixtureModelSpec byUuid = spec;
    byUuid.key = keyDali;
    EXPECT_EQ(UsageTracker::findFixtureModelOf(byUuid), 5u);

    edit([&] { UsageTracker::removeFixtureModel(*Archive::findObject<FixtureModel>(5)); });
    EXPECT_EQ(committedUsedCount(38), 0);
}

TEST_F(ModelUsageTest, ARemovedModelIsNotFoundInTheSameTransaction)
{
    edit([&] { addModel(3, keyA); });
    Archive::EditTransaction transaction(dbId);
    UsageTracker::removeFixtureModel(*Archive::findObject<FixtureModel>(3));
    EXPECT_EQ(UsageTracker::findFixtureModel(keyA), Archive::INVALID_OBJECT);
    transaction.abort();
    EXPECT_EQ(UsageTracker::findFixtureModel(keyA), 3u);
}

TEST_F(ModelUsageTest, TheFirstModelGroupStaysAndCountsSplitDaliFromTheRest)
{
    edit([&] {
        addModel(3, keyA);
        addModel(4, keyDali, 9);
        UsageTracker::setModelGroup(keyA, 20);
        UsageTracker::setModelGroup(keyA, 21);
        UsageTracker::setModelGroup(keyDali, 22);
        UsageTracker::setModelGroup(keyB, 23);
    });
    EXPECT_EQ(UsageTracker::findModelGroup(keyA), 20u);
    EXPECT_EQ(UsageTracker::findModelGroup(keyDali), 22u);
    EXPECT_EQ(UsageTracker::findModelGroup(keyB), 23u);
    const auto record = committed<GroupUsage>();
    EXPECT_EQ(record->modelGroupCounts[0], 2u);
    EXPECT_EQ(record->modelGroupCounts[1], 1u);
    EXPECT_EQ(record->modelGroups.at(keyB).modelClass, 0u);
    EXPECT_EQ(record->modelGroups.at(keyDali).modelClass, 9u);
    EXPECT_TRUE(UsageTracker::hasOtherModelGroups());
    EXPECT_TRUE(UsageTracker::hasDaliModelGroups());

    edit([] {
        UsageTracker::removeModelGroup(keyDali);
        UsageTracker::removeModelGroup(keyDali);
    });
    EXPECT_EQ(UsageTracker::findModelGroup(keyDali), Archive::INVALID_OBJECT);
    EXPECT_FALSE(UsageTracker::hasDaliModelGroups());
    EXPECT_EQ(committed<GroupUsage>()->modelGroupCounts[0], 2u);
}

// The committed counts answer the model-group questions, not a pending edit.
TEST_F(ModelUsageTest, ModelGroupQuestionsReadCommittedCounts)
{
    edit([&] { addModel(4, keyDali, 9); });
    Archive::EditTransaction transaction(dbId);
    UsageTracker::setModelGroup(keyDali, 30);
    EXPECT_EQ(UsageTracker::findModelGroup(keyDali), 30u);
    EXPECT_FALSE(UsageTracker::hasDaliModelGroups());
    transaction.commit();
    EXPECT_TRUE(UsageTracker::hasDaliModelGroups());
    EXPECT_FALSE(UsageTracker::hasOtherModelGroups());
}

TEST_F(ModelUsageTest, FunctionIdsComeLowestFirstUntilNoneIsLeft)
{
    setFreeFunctions({32, 33});
    EXPECT_EQ(UsageTracker::countFreeFunctionIds(), 30u);
    edit([] {
        EXPECT_EQ(UsageTracker::allocateFunctionId(), 34u);
        EXPECT_EQ(UsageTracker::allocateFunctionId(), 35u);
        EXPECT_EQ(UsageTracker::countFreeFunctionIds(), 28u);
    });
    setFreeFunctions({});
    edit([] {
        for (std::uint32_t id = 32; id < 64; ++id)
            EXPECT_EQ(UsageTracker::allocateFunctionId(), id);
        EXPECT_EQ(UsageTracker::allocateFunctionId(), Archive::INVALID_OBJECT);
        EXPECT_EQ(UsageTracker::countFreeFunctionIds(), 0u);
    });
}

TEST_F(ModelUsageTest, FunctionMappingsInsertAndOverwrite)
{
    edit([] {
        UsageTracker::setFunctionMapping(7, 40);
        UsageTracker::setFunctionMapping(2, 41);
        UsageTracker::setFunctionMapping(7, 42);
    });
    const std::map<std::uint32_t, std::uint32_t> expected = {{2, 41}, {7, 42}};
    EXPECT_EQ(UsageTracker::getFunctionMappings(), expected);
}

using FolderUsageTest = TrackerDatabaseTest;

// The two folder triples, one table: set, overwrite, read and erase.
TEST_F(FolderUsageTest, FolderOfAnObjectIsTheLastOneSet)
{
    struct Triple
    {
        const char* name;
        std::uint32_t (*get)(std::uint32_t);
        void (*set)(std::uint32_t, std::uint32_t);
        void (*remove)(std::uint32_t);
    };
    const Triple triples[] = {
        {"media clips", &UsageTracker::getMediaClipFolder, &UsageTracker::setMediaClipFolder,
         &UsageTracker::removeMediaClipFolder},
        {"static scenes", &UsageTracker::getStaticSceneFolder, &UsageTracker::setStaticSceneFolder,
         &UsageTracker::removeStaticSceneFolder},
    };
    for (const Triple& triple : triples) {
        SCOPED_TRACE(triple.name);
        EXPECT_EQ(triple.get(5), Archive::INVALID_OBJECT);
        edit([&] {
            triple.set(5, 2);
            triple.set(5, 3);
        });
        EXPECT_EQ(triple.get(5), 3u);
        edit([&] {
            triple.remove(5);
            triple.remove(6);
        });
        EXPECT_EQ(triple.get(5), Archive::INVALID_OBJECT);
    }
    // The two kinds keep separate maps.
    edit([] { UsageTracker::setMediaClipFolder(8, 4); });
    EXPECT_EQ(UsageTracker::getStaticSceneFolder(8), Archive::INVALID_OBJECT);
}

TEST_F(FolderUsageTest, MediaClipNumbersCountOnWithoutLookingForGaps)
{
    edit([] {
        EXPECT_EQ(UsageTracker::takeMediaClipNumber(), 1u);
        EXPECT_EQ(UsageTracker::takeMediaClipNumber(), 2u);
    });
    edit([] { EXPECT_EQ(UsageTracker::takeMediaClipNumber(), 3u); });
}

TEST_F(FolderUsageTest, CompositionsOfAParentOrTheSharedEmptySet)
{
    edit([] {
        auto record = editUsageRecord<CompositionUsage>(CompositionUsage::recordId);
        record->childrenByParent[4] = {7, 9};
    });
    EXPECT_EQ(UsageTracker::getCompositionsOfParent(4), (std::set<std::uint32_t>{7, 9}));
    EXPECT_EQ(&UsageTracker::getCompositionsOfParent(5), &UsageTracker::emptyIdSet());
}

} // namespace

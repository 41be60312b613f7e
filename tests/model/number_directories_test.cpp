#include "model/dali_scene_directory.h"
#include "model/trigger_directory.h"

#include "model_stream_support.h"

#include "archive/registry.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using TriggerDirectory = Archive::ArchiveDirectory<Trigger, 16u>;
using DaliSceneDirectory = Archive::ArchiveDirectory<DaliScene, 13u>;

TEST(NumberDirectoriesTest, CodesAndPlacesInTheSingletonArray)
{
    EXPECT_EQ(TriggerDirectory::staticTypeCode(), 170);
    EXPECT_EQ(DaliSceneDirectory::staticTypeCode(), 201);
    EXPECT_EQ(triggerDirectoryId, 7u);
    EXPECT_EQ(DaliSceneTable::tableId, 8u);
    EXPECT_EQ(Archive::Registry::nameOf(170), QStringLiteral("TriggerDirectory"));
    EXPECT_EQ(Archive::Registry::nameOf(201), QStringLiteral("DaliSceneDirectory"));
}

TEST(NumberDirectoriesTest, TheRegistryMakesEachDirectoryFromItsCode)
{
    const std::unique_ptr<Archive::ObjectBase> triggers = Archive::Registry::createObject(170);
    ASSERT_TRUE(triggers);
    EXPECT_NE(dynamic_cast<TriggerDirectory*>(triggers.get()), nullptr);
    EXPECT_EQ(triggers->typeCode(), 170);
    const std::unique_ptr<Archive::ObjectBase> scenes = Archive::Registry::createObject(201);
    ASSERT_TRUE(scenes);
    EXPECT_NE(dynamic_cast<DaliSceneDirectory*>(scenes.get()), nullptr);
    EXPECT_EQ(scenes->typeCode(), 201);
}

TEST(NumberDirectoriesTest, NumbersSurviveAStreamRoundTrip)
{
    TriggerDirectory directory;
    directory.insert(3.0, 12);
    directory.insert(1.5, 4);
    const auto copy = ModelTest::objectRoundTrip(directory);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->idForNumber(3.0), 12u);
    EXPECT_EQ(copy->idForNumber(1.5), 4u);
    EXPECT_EQ(copy->numbers().size(), 2u);
}

} // namespace

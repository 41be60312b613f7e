#include "model/programming/playback_group.h"

#include "../model_stream_support.h"

#include "archive/array_definition.h"
#include "archive/database.h"
#include "archive/database_settings.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <gtest/gtest.h>

using ModelTest::Bytes;

class PlaybackGroupNameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static const Archive::ArrayDefinition definitions[] = {
            {54, 0xBFFFFFFFu, QStringLiteral("playback_group"), 1000}, {-1, 0, QString(), 0}};
        Archive::DatabaseSettings settings;
        settings.name = QStringLiteral("playback groups");
        dbId = Archive::Database::create(settings, definitions, -1);
        Archive::Database::setDefaultId(dbId);
    }

    void TearDown() override
    {
        if (Archive::Database::exists(dbId))
            Archive::Database::destroy(dbId);
        Archive::Database::setDefaultId(-1);
    }

    Archive::ObjectId add(std::uint32_t number, const QString& name)
    {
        PlaybackGroup group;
        group.setUserObjectId(UserObjectId(number, name));
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::EditTransaction transaction(dbId);
        Archive::addObject(54, id, Archive::ObjectPtr<PlaybackGroup>::create(group), dbId);
        transaction.commit();
        return id;
    }

    int dbId = -1;
};

TEST(PlaybackGroup, StreamIsTheUserIdBlock)
{
    PlaybackGroup group;
    group.setUserObjectId(UserObjectId(12, QStringLiteral("Lobby")));
    const QByteArray bytes = ModelTest::writeBytes([&](OutStream& out) { group.streamOut(out); });
    EXPECT_EQ(bytes.toHex().toStdString(),
              Bytes().tag(441).u32(12).text(QStringLiteral("Lobby")).bytes().toHex().toStdString());
    EXPECT_EQ(*ModelTest::objectRoundTrip(group), group);
    EXPECT_EQ(*ModelTest::textRoundTrip(group), group);
}

TEST(PlaybackGroup, DefaultAndClone)
{
    PlaybackGroup group;
    EXPECT_EQ(group.getNumber(), 0u);
    EXPECT_TRUE(group.getUserName().isEmpty());
    EXPECT_EQ(group.typeCode(), 620);
    group.id = 4;
    group.setNumber(3);
    std::unique_ptr<PlaybackGroup> copy(group.clone());
    EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
    EXPECT_EQ(*copy, group);
}

TEST(PlaybackGroup, RegistryMakesIt)
{
    const auto object = Archive::Registry::createObject(620);
    ASSERT_NE(object, nullptr);
    EXPECT_NE(dynamic_cast<PlaybackGroup*>(object.get()), nullptr);
}

TEST_F(PlaybackGroupNameTest, NamedAndUnnamedGroups)
{
    const auto unnamed = add(4, QString());
    const auto named = add(9, QStringLiteral("Facade"));
    bool usedDefault = false;
    EXPECT_EQ(getPlaybackGroupUserName(unnamed, true, &usedDefault), QStringLiteral("4: Group 4"));
    EXPECT_TRUE(usedDefault);
    EXPECT_EQ(getPlaybackGroupUserName(unnamed, false, nullptr), QStringLiteral("Group 4"));
    EXPECT_EQ(getPlaybackGroupUserName(named, false, &usedDefault), QStringLiteral("Facade"));
    EXPECT_FALSE(usedDefault);
    EXPECT_EQ(getPlaybackGroupUserName(named, true), QStringLiteral("9: Facade"));
}

TEST_F(PlaybackGroupNameTest, MissingGroupsHaveNoName)
{
    add(1, QStringLiteral("One"));
    bool usedDefault = true;
    EXPECT_TRUE(getPlaybackGroupUserName(Archive::INVALID_OBJECT, true, &usedDefault).isEmpty());
    EXPECT_TRUE(getPlaybackGroupUserName(77, true, &usedDefault).isEmpty());
    EXPECT_TRUE(usedDefault);
}

#include "preset_test_support.h"

#include "support/kind_table_database.h"

#include "programming/presets/caching_name_lookup.h"
#include "programming/presets/scene_name_lookup.h"
#include "programming/presets/tag_name_lookup.h"

#include "model/programming/scene.h"
#include "model/tag.h"

#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <map>

namespace {

// Answers from a table it may be told to change, counting every question.
class CountingNameLookup : public CachingNameLookup
{
public:
    QString lookupName(unsigned int id) const override
    {
        ++calls[id];
        return names[id];
    }

    mutable std::map<unsigned int, int> calls;
    mutable std::map<unsigned int, QString> names;
};

TEST(CachingNameLookupTest, AsksOncePerIdAndKeepsTheFirstAnswer)
{
    CountingNameLookup lookup;
    lookup.names = {{1, "One"}, {2, "Two"}};
    EXPECT_EQ(lookup.name(1), "One");
    lookup.names[1] = "Renamed";
    EXPECT_EQ(lookup.name(1), "One");
    EXPECT_EQ(lookup.name(2), "Two");
    EXPECT_EQ(lookup.name(2), "Two");
    // An empty answer is kept too.
    EXPECT_EQ(lookup.name(3), QString());
    lookup.names[3] = "Three";
    EXPECT_EQ(lookup.name(3), QString());
    EXPECT_EQ(lookup.calls, (std::map<unsigned int, int>{{1, 1}, {2, 1}, {3, 1}}));

    // The cache belongs to the lookup: a new one asks again.
    CountingNameLookup fresh;
    fresh.names = lookup.names;
    EXPECT_EQ(fresh.name(1), "Renamed");
    EXPECT_EQ(fresh.calls[1], 1);

    // Clearing forgets every answer: each id is asked once more, then kept again.
    lookup.clear();
    EXPECT_EQ(lookup.name(1), "Renamed");
    EXPECT_EQ(lookup.name(3), "Three");
    EXPECT_EQ(lookup.name(1), "Renamed");
    EXPECT_EQ(lookup.calls, (std::map<unsigned int, int>{{1, 2}, {2, 1}, {3, 2}}));
}

class ProjectNameLookupTest : public KindTableDatabaseTest
{
protected:
    void addNamed(Archive::ObjectId id, const QString& sceneName, const QString& tagName)
    {
        edit([&] {
            auto scene = Archive::ObjectPtr<Scene>::create();
            scene->setUserObjectId(UserObjectId(id, sceneName));
            Archive::ObjectId sceneId = id;
            Archive::addObject(getArrayIdForType<Scene>(), sceneId, scene);
            auto tag = Archive::ObjectPtr<Tag>::create();
            tag->setUserObjectId(UserObjectId(id, tagName));
            Archive::ObjectId tagId = id;
            Archive::addObject(getArrayIdForType<Tag>(), tagId, tag);
        });
    }
};

TEST_F(ProjectNameLookupTest, StoredNamesWithoutDisplayTexts)
{
    addNamed(3, "Evening", "Occupied");
    SceneNameLookup scenes;
    TagNameLookup tags;
    EXPECT_EQ(scenes.name(3), "Evening");
    EXPECT_EQ(tags.name(3), "Occupied");
    // Missing objects and the none id have no name.
    EXPECT_EQ(scenes.name(4), QString());
    EXPECT_EQ(tags.name(4), QString());
    EXPECT_EQ(scenes.name(0xFFFFFFFFu), QString());
    EXPECT_EQ(tags.name(0x80000000u), QString());
}

TEST_F(ProjectNameLookupTest, InstalledDisplayTextsAreAskedOncePerId)
{
    addNamed(3, "Evening", "Occupied");
    std::map<int, int> asked;
    PresetTemplates::DisplayNames names;
    names.sceneDisplayName = [&](int id) {
        ++asked[id];
        return QStringLiteral("Scene %1").arg(id);
    };
    names.tagDisplayName = [&](int id) {
        ++asked[1000 + id];
        return QStringLiteral("Tag %1").arg(id);
    };
    PresetTest::DisplayNamesScope scope(names);
    SceneNameLookup scenes;
    TagNameLookup tags;
    EXPECT_EQ(scenes.name(3), "Scene 3");
    EXPECT_EQ(scenes.name(3), "Scene 3");
    EXPECT_EQ(tags.name(3), "Tag 3");
    EXPECT_EQ(tags.name(3), "Tag 3");
    EXPECT_EQ(asked, (std::map<int, int>{{3, 1}, {1003, 1}}));
    // The uncached lookup asks every time.
    EXPECT_EQ(scenes.lookupName(3), "Scene 3");
    EXPECT_EQ(asked[3], 2);
}

} // namespace

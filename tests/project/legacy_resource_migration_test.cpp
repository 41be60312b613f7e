// The migration of numbered resources of archives up to version 61: files of "layouts" and
// "media_clips" move into "resources" under keys, canvases and clips follow them.
#include "resource_test_project.h"

#include "support/test_files.h"

#include "model/background_element.h"
#include "model/layout.h"
#include "model/legacy_streamed_data.h"
#include "model/media_clip.h"
#include "model/project_properties.h"
#include "model/resource_keys.h"

#include "archive/object_iterator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using ResourceTest::ResourceProjectTest;
using TestFiles::readFile;
using TestFiles::writeFile;

class LegacyResourceMigrationTest : public ResourceProjectTest
{
protected:
    void addResourceKeys(const ResourceKeys::Keys& keys)
    {
        auto table = Archive::ObjectPtr<ResourceKeys>::create();
        table->setKeys(keys);
        add(table, ResourceKeys::singletonId);
    }
    Archive::ObjectId addClip(Archive::ObjectId id, const QString& path = QString())
    {
        auto clip = Archive::ObjectPtr<MediaClip>::create();
        clip->setResourceName(path);
        return add(clip, id);
    }
    void migrate(quint16 version)
    {
        PendaxProjectResourceManager manager;
        manager.upgradeLegacyResources(projectFolder, dbId, version, legacy);
    }
    QStringList resourceFiles() const
    {
        return QDir(projectFolder + QStringLiteral("/resources")).entryList(QDir::Files);
    }
    std::uint32_t countBackgroundElements()
    {
        std::uint32_t count = 0;
        auto elements = Archive::ObjectIterator<BackgroundElement>::withPendingEdits(dbId);
        while (elements.next())
            ++count;
        return count;
    }

    LegacyStreamedData legacy;
};

TEST_F(LegacyResourceMigrationTest, Version62OrAboveChangesNothing)
{
    writeFile(projectFolder + QStringLiteral("/layouts/plan.png"), "plan");
    Archive::EditTransaction transaction(dbId);
    addResourceKeys({{1, QStringLiteral("layouts/plan.png")}});
    addClip(0, QStringLiteral("old"));
    legacy.legacyMediaIds[0] = 1;
    migrate(62);
    EXPECT_TRUE(current<ResourceKeys>(ResourceKeys::singletonId));
    EXPECT_TRUE(QFile::exists(projectFolder + QStringLiteral("/layouts/plan.png")));
    EXPECT_FALSE(QFile::exists(projectFolder + QStringLiteral("/resources")));
    EXPECT_TRUE(current<MediaClip>(0)->resourceId().isNull());
    EXPECT_EQ(current<MediaClip>(0)->resourceName(), QStringLiteral("old"));
}

TEST_F(LegacyResourceMigrationTest, AFileNamedByTwoNumbersMovesOnceAndBothResolveToItsKey)
{
    writeFile(projectFolder + QStringLiteral("/media_clips/clip.tar.mov"), "movie");
    writeFile(projectFolder + QStringLiteral("/media_clips/unnamed.mov"), "left");
    Archive::EditTransaction transaction(dbId);
    addResourceKeys({{1, QStringLiteral("media_clips/clip.tar.mov")},
                     {2, QStringLiteral("media_clips/clip.tar.mov")}});
    addClip(0);
    addClip(1);
    legacy.legacyMediaIds[0] = 1;
    legacy.legacyMediaIds[1] = 2;
    migrate(61);
    const QStringList moved = resourceFiles();
    ASSERT_EQ(moved.size(), 1);
    const QUuid key = current<MediaClip>(0)->resourceId();
    ASSERT_FALSE(key.isNull());
    EXPECT_EQ(moved.front(), key.toString() + QStringLiteral(".tar.mov"));
    EXPECT_EQ(readFile(projectFolder + QStringLiteral("/resources/") + moved.front()), "movie");
    EXPECT_EQ(current<MediaClip>(1)->resourceId(), key);
    // The bare file name, no folder.
    EXPECT_EQ(current<MediaClip>(0)->resourceName(), QStringLiteral("clip.tar.mov"));
    EXPECT_FALSE(QFile::exists(projectFolder + QStringLiteral("/media_clips/clip.tar.mov")));
    // A file that no number names stays; the legacy table goes.
    EXPECT_TRUE(QFile::exists(projectFolder + QStringLiteral("/media_clips/unnamed.mov")));
    EXPECT_FALSE(current<ResourceKeys>(ResourceKeys::singletonId));
}

TEST_F(LegacyResourceMigrationTest, TwoClipsNamingOneAbsolutePathShareAKey)
{
    const QString outside = writeFile(root + QStringLiteral("/elsewhere/show.mp4"), "show");
    Archive::EditTransaction transaction(dbId);
    addResourceKeys({{4, outside}, {5, outside}, {6, QStringLiteral("media_clips/gone.mp4")}});
    addClip(0);
    addClip(1);
    addClip(2, QStringLiteral("kept"));
    legacy.legacyMediaIds[0] = 4;
    legacy.legacyMediaIds[1] = 5;
    legacy.legacyMediaIds[2] = 6; // a relative name whose file was not moved
    legacy.legacyMediaIds[9] = 4; // no such clip
    migrate(30);
    const QUuid key = current<MediaClip>(0)->resourceId();
    EXPECT_FALSE(key.isNull());
    EXPECT_EQ(current<MediaClip>(1)->resourceId(), key);
    EXPECT_EQ(current<MediaClip>(0)->resourceName(), outside);
    EXPECT_TRUE(current<MediaClip>(2)->resourceId().isNull());
    EXPECT_EQ(current<MediaClip>(2)->resourceName(), QStringLiteral("kept"));
    // The outside file is only referred to, never moved.
    EXPECT_TRUE(QFile::exists(outside));
    EXPECT_TRUE(resourceFiles().isEmpty());
}

TEST_F(LegacyResourceMigrationTest, BackgroundReferencesBecomeElementsAppendedToTheirLists)
{
    writeFile(projectFolder + QStringLiteral("/layouts/floor.png"), "floor");
    Archive::EditTransaction transaction(dbId);
    addResourceKeys({{1, QStringLiteral("layouts/floor.png")}});
    auto layout = Archive::ObjectPtr<Layout>::create();
    layout->setBackgroundElementIds({40});
    const auto layoutId = add(layout);
    auto properties = Archive::ObjectPtr<ProjectProperties>::create();
    LayoutProperties layoutTemplate;
    layoutTemplate.backgroundElementIds = {41};
    properties->setLayoutTemplate(layoutTemplate);
    add(properties, ProjectProperties::singletonId);
    legacy.layoutBackgroundImages[{23, layoutId}] = {1, 0x81};
    legacy.layoutBackgroundImages[{0, 0}] = {1, 0x02};
    legacy.layoutBackgroundImages[{0, 1}] = {1, 0x03};   // project kind, wrong id
    legacy.layoutBackgroundImages[{5, 0}] = {1, 0x04};   // another kind
    legacy.layoutBackgroundImages[{23, 33}] = {1, 0x05}; // no such layout
    legacy.layoutBackgroundImages[{23, 34}] = {9, 0x06}; // no such number (for a missing layout)
    migrate(61);
    EXPECT_EQ(countBackgroundElements(), 2u);
    const auto ids = current<Layout>(layoutId)->getBackgroundElementIds();
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0], 40u);
    const auto element = current<BackgroundElement>(ids[1]);
    ASSERT_TRUE(element);
    EXPECT_EQ(element->getScale(), 10.0);
    EXPECT_EQ(element->getFlags(), 0x81);
    EXPECT_EQ(element->getPosition(), QPointF());
    EXPECT_EQ(element->getCropRect(), QRectF(0, 0, 0, 0));
    EXPECT_EQ(element->getImageName(), QStringLiteral("floor.png"));
    EXPECT_EQ(resourceFiles(),
              QStringList{element->getImageId().toString() + QStringLiteral(".png")});
    const auto defaults = current<ProjectProperties>(ProjectProperties::singletonId)
                              ->layoutTemplate()
                              .backgroundElementIds;
    ASSERT_EQ(defaults.size(), 2u);
    EXPECT_EQ(defaults[0], 41u);
    EXPECT_EQ(current<BackgroundElement>(defaults[1])->getFlags(), 0x02);
    EXPECT_EQ(current<BackgroundElement>(defaults[1])->getImageId(), element->getImageId());
}

TEST_F(LegacyResourceMigrationTest, AReferenceThatResolvesToNothingMakesNoElement)
{
    Archive::EditTransaction transaction(dbId);
    addResourceKeys({{1, QStringLiteral("layouts/missing.png")}});
    const auto layoutId = add(Archive::ObjectPtr<Layout>::create());
    legacy.layoutBackgroundImages[{23, layoutId}] = {1, 0};
    migrate(61);
    EXPECT_EQ(countBackgroundElements(), 0u);
    EXPECT_TRUE(current<Layout>(layoutId)->getBackgroundElementIds().empty());
}

TEST_F(LegacyResourceMigrationTest, WithoutATableNoNumberHasAName)
{
    writeFile(projectFolder + QStringLiteral("/layouts/floor.png"), "floor");
    Archive::EditTransaction transaction(dbId);
    addClip(0);
    legacy.legacyMediaIds[0] = 1;
    migrate(61);
    EXPECT_TRUE(current<MediaClip>(0)->resourceId().isNull());
    EXPECT_TRUE(QFile::exists(projectFolder + QStringLiteral("/layouts/floor.png")));
    EXPECT_TRUE(QDir(projectFolder + QStringLiteral("/resources")).exists());
}

// Bad input: names in the file never move anything from or to outside the project folder.
TEST_F(LegacyResourceMigrationTest, LinksAndOutsideNamesMoveNothing)
{
    const QString outside = writeFile(root + QStringLiteral("/outside/secret.png"), "secret");
    writeFile(projectFolder + QStringLiteral("/layouts/real.png"), "real");
    ASSERT_TRUE(QFile::link(outside, projectFolder + QStringLiteral("/layouts/link.png")));
    writeFile(root + QStringLiteral("/other/inner.png"), "inner");
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/other"),
                            projectFolder + QStringLiteral("/media_clips")));
    Archive::EditTransaction transaction(dbId);
    addResourceKeys({{1, QStringLiteral("layouts/link.png")},
                     {2, QStringLiteral("media_clips/inner.png")},
                     {3, QStringLiteral("layouts/../../outside/secret.png")},
                     {4, QStringLiteral("layouts/real.png")}});
    for (Archive::ObjectId id = 0; id < 4; ++id) {
        addClip(id);
        legacy.legacyMediaIds[id] = id + 1;
    }
    migrate(61);
    EXPECT_TRUE(QFile::exists(outside));
    EXPECT_TRUE(QFileInfo(projectFolder + QStringLiteral("/layouts/link.png")).isSymLink());
    EXPECT_TRUE(QFile::exists(root + QStringLiteral("/other/inner.png")));
    for (Archive::ObjectId id = 0; id < 3; ++id)
        EXPECT_TRUE(current<MediaClip>(id)->resourceId().isNull()) << id;
    EXPECT_FALSE(current<MediaClip>(3)->resourceId().isNull());
    EXPECT_EQ(resourceFiles().size(), 1);
}

TEST_F(LegacyResourceMigrationTest, AResourcesFolderThatIsALinkOutsideReceivesNothing)
{
    const QString outsideFolder = root + QStringLiteral("/outside");
    ASSERT_TRUE(QDir().mkpath(outsideFolder));
    ASSERT_TRUE(QFile::link(outsideFolder, projectFolder + QStringLiteral("/resources")));
    writeFile(projectFolder + QStringLiteral("/layouts/real.png"), "real");
    Archive::EditTransaction transaction(dbId);
    addResourceKeys({{1, QStringLiteral("layouts/real.png")}});
    addClip(0);
    legacy.legacyMediaIds[0] = 1;
    migrate(61);
    EXPECT_TRUE(QFile::exists(projectFolder + QStringLiteral("/layouts/real.png")));
    EXPECT_TRUE(QDir(outsideFolder).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(current<MediaClip>(0)->resourceId().isNull());
}

} // namespace

// Exporting and copying the project's own resource files into a folder.
#include "resource_test_project.h"

#include "support/test_files.h"

#include "model/adjustment.h"
#include "model/background_element.h"
#include "model/composition.h"
#include "model/layout.h"
#include "model/media_clip.h"
#include "model/touch_station.h"

#include <QDir>
#include <QFile>

namespace {

using ResourceTest::ResourceProjectTest;
using TestFiles::readFile;
using TestFiles::writeFile;

class ResourceExportTest : public ResourceProjectTest
{
protected:
    // A file of the project's resources folder, registered as the project's own.
    QUuid addOwnResource(const QByteArray& content, const QString& suffix)
    {
        const QUuid key = QUuid::createUuid();
        writeFile(projectFolder + QStringLiteral("/resources/") + key.toString() + suffix, content);
        manager.loadFolder(projectFolder + QStringLiteral("/resources"));
        return key;
    }
    Archive::ObjectId addClip(const QUuid& key, const QString& path)
    {
        auto clip = Archive::ObjectPtr<MediaClip>::create();
        clip->setResourceId(key);
        clip->setResourceName(path);
        return add(clip);
    }
    QStringList exported() const { return QDir(exportFolder).entryList(QDir::Files); }

    PendaxProjectResourceManager manager;
    QString exportFolder = root + QStringLiteral("/export/deep");
};

TEST_F(ResourceExportTest, ExportingAClipTwiceGivesUniqueNamesAndPointsTheClipAtItsCopy)
{
    exportFolder = root + QStringLiteral("/export/deep");
    const QUuid key = addOwnResource("clip", QStringLiteral(".mov"));
    Archive::EditTransaction transaction(dbId);
    const auto clip = addClip(key, QStringLiteral("/media/source/intro.mov"));
    manager.exportResources(4, exportFolder);
    EXPECT_EQ(exported(), QStringList{QStringLiteral("intro.mov")});
    EXPECT_EQ(current<MediaClip>(clip)->resourceName(),
              exportFolder + QStringLiteral("/intro.mov"));
    manager.exportResources(4, exportFolder);
    EXPECT_EQ(exported().size(), 2);
    EXPECT_NE(current<MediaClip>(clip)->resourceName(),
              exportFolder + QStringLiteral("/intro.mov"));
    EXPECT_EQ(readFile(current<MediaClip>(clip)->resourceName()), "clip");
}

TEST_F(ResourceExportTest, CopyingChangesNoObject)
{
    exportFolder = root + QStringLiteral("/copies");
    const QUuid key = addOwnResource("clip", QStringLiteral(".mov"));
    Archive::EditTransaction transaction(dbId);
    const auto clip = addClip(key, QStringLiteral("/media/source/intro.mov"));
    manager.copyResources(4, exportFolder);
    EXPECT_EQ(exported(), QStringList{QStringLiteral("intro.mov")});
    EXPECT_EQ(current<MediaClip>(clip)->resourceName(), QStringLiteral("/media/source/intro.mov"));
}

TEST_F(ResourceExportTest, AResourceOutsideTheResourcesFolderIsNeitherCopiedNorChanged)
{
    exportFolder = root + QStringLiteral("/export");
    const QString outside = writeFile(root + QStringLiteral("/source/far.mov"), "far");
    const QUuid key = manager.addFile(outside);
    Archive::EditTransaction transaction(dbId);
    const auto clip = addClip(key, outside);
    manager.exportResources(4, exportFolder);
    EXPECT_TRUE(exported().isEmpty());
    EXPECT_EQ(current<MediaClip>(clip)->resourceName(), outside);
}

TEST_F(ResourceExportTest, AFolderThatCannotBeMadeCopiesAndChangesNothing)
{
    writeFile(root + QStringLiteral("/blocked"), "a file in the way");
    exportFolder = root + QStringLiteral("/blocked/export");
    const QUuid key = addOwnResource("clip", QStringLiteral(".mov"));
    Archive::EditTransaction transaction(dbId);
    const auto clip = addClip(key, QStringLiteral("/media/intro.mov"));
    manager.exportResources(4, exportFolder);
    manager.copyResources(4, exportFolder);
    EXPECT_EQ(current<MediaClip>(clip)->resourceName(), QStringLiteral("/media/intro.mov"));
    EXPECT_EQ(readFile(root + QStringLiteral("/blocked")), "a file in the way");
    // The same when the folder itself is a file.
    exportFolder = root + QStringLiteral("/blocked");
    manager.exportResources(4, exportFolder);
    EXPECT_EQ(current<MediaClip>(clip)->resourceName(), QStringLiteral("/media/intro.mov"));
}

TEST_F(ResourceExportTest, OnlyTheSelectedKindsAreExportedInTheirOrder)
{
    exportFolder = root + QStringLiteral("/export");
    const QUuid image = addOwnResource("image", QStringLiteral(".png"));
    const QUuid clipKey = addOwnResource("clip", QStringLiteral(".mov"));
    Archive::EditTransaction transaction(dbId);
    auto element = Archive::ObjectPtr<BackgroundElement>::create();
    element->setImageId(image);
    element->setImageName(QStringLiteral("/pics/plan.png"));
    const auto elementId = add(element);
    auto layout = Archive::ObjectPtr<Layout>::create();
    layout->setBackgroundElementIds({elementId});
    add(layout);
    auto station = Archive::ObjectPtr<TouchStation>::create();
    station->setImageResource(1, image);
    station->setImagePath(1, QStringLiteral("/pics/logo.png"));
    const auto stationId = add(station);
    const auto clip = addClip(clipKey, QStringLiteral("/media/intro.mov"));
    // Fonts (8) and theme images (256) are never exported.
    manager.exportResources(8 | 256, exportFolder);
    EXPECT_TRUE(exported().isEmpty());
    manager.exportResources(2 | 32, exportFolder);
    EXPECT_EQ(exported(), (QStringList{QStringLiteral("logo.png"), QStringLiteral("plan.png")}));
    EXPECT_EQ(current<BackgroundElement>(elementId)->getImageName(),
              exportFolder + QStringLiteral("/plan.png"));
    EXPECT_EQ(current<TouchStation>(stationId)->getImagePath(1),
              exportFolder + QStringLiteral("/logo.png"));
    // Slot 0 has no image: nothing copied, nothing set.
    EXPECT_TRUE(current<TouchStation>(stationId)->getImagePath(0).isEmpty());
    EXPECT_EQ(current<MediaClip>(clip)->resourceName(), QStringLiteral("/media/intro.mov"));
}

TEST_F(ResourceExportTest, ContentImagesExportOnlyImageRecordsButCopyEveryRecordWithAPath)
{
    exportFolder = root + QStringLiteral("/export");
    const QUuid image = addOwnResource("mask", QStringLiteral(".png"));
    Archive::EditTransaction transaction(dbId);
    auto parametric = Archive::ObjectPtr<Adjustment>::create();
    parametric->mask.kind = OutputMask::ParametricMask;
    parametric->mask.imageId = image;
    parametric->mask.imageName = QStringLiteral("/masks/soft.png");
    const auto parametricId = add(parametric);
    auto composition = Archive::ObjectPtr<Composition>::create();
    ContentTarget target;
    target.mask.kind = OutputMask::ImageMask;
    target.mask.imageId = image;
    target.mask.imageName = QStringLiteral("/masks/hard.png");
    target.insertInstance(0, ContentTargetInstance());
    target.insertInstance(1, ContentTargetInstance());
    composition->insertTarget(2, target);
    const auto compositionId = add(composition);
    manager.exportResources(16, exportFolder);
    // Once per instance of the target.
    EXPECT_EQ(exported().size(), 2);
    EXPECT_EQ(current<Adjustment>(parametricId)->mask.imageName, QStringLiteral("/masks/soft.png"));
    EXPECT_TRUE(current<Composition>(compositionId)
                    ->target(2)
                    ->mask.imageName.startsWith(exportFolder + QStringLiteral("/hard")));
    const QString copies = root + QStringLiteral("/copies");
    manager.copyResources(16, copies);
    EXPECT_EQ(QDir(copies).entryList(QDir::Files).size(), 3);
}

} // namespace

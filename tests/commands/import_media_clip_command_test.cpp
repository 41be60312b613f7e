// The media import: files become clips with their resources and preset entries in one undo step;
// missing, unreadable and already used files are left out; too many files are refused with the
// capacity message; undo and redo swap the clips, their entries and the selection.
#include "media_import_project.h"

#include "commands/import_media_clip_command.h"

#include "operations/media_clip_operations.h"
#include "project/resource_kind.h"

#include "archive/edit_transaction.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using MediaImportTest::MediaImportProjectTest;

class ImportMediaClipCommandTest : public MediaImportProjectTest
{
protected:
    bool import(const QStringList& paths)
    {
        auto command = std::make_unique<ImportMediaClipCommand>(*engine, paths);
        const bool pushed = undoManager().push(command);
        deliverPostedEvents();
        return pushed;
    }
    // The preset key of a clip's file; -1 when the map has none.
    static int presetKeyOf(Archive::ObjectId id)
    {
        const auto map = presetMap();
        const auto found = map.find(clip(id)->resourceId());
        return found == map.end() ? -1 : int(found->second);
    }
};

TEST_F(ImportMediaClipCommandTest, ThreeFilesAreThreeClipsInOneStepSelectedOnce)
{
    SKIP_WITHOUT_FFMPEG();
    const QStringList paths = {makeClip("a.mp4", "64x48"), makeClip("b.mp4", "80x60"),
                               makeClip("c.mov", "96x72")};
    const auto before = presetMap();
    // The first new key follows the largest key in use (0 for an empty map).
    int firstKey = 0;
    for (const auto& entry : before)
        firstKey = std::max(firstKey, int(entry.second) + 1);

    ASSERT_TRUE(import(paths));
    EXPECT_EQ(projectStack().count(), 1);
    EXPECT_EQ(projectStack().text(0), QStringLiteral("Import Media"));
    const std::vector<Archive::ObjectId> ids = clipIds();
    ASSERT_EQ(ids.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const auto made = clip(ids[i]);
        EXPECT_EQ(made->resourceName(), paths[i]);
        EXPECT_TRUE(made->getUserName().isEmpty());
        EXPECT_TRUE(resources()->contains(made->resourceId(), MediaClipResource));
        EXPECT_EQ(presetKeyOf(ids[i]), firstKey + i);
    }
    EXPECT_EQ(presetMap().size(), before.size() + 3);
    EXPECT_EQ(selectedClips(), ids);
    ASSERT_EQ(created.seen.size(), 1u);
    EXPECT_EQ(created.seen[0].arrayId, 7);
    EXPECT_EQ(created.seen[0].ids.count(), 3u);
    for (Archive::ObjectId id : ids)
        EXPECT_TRUE(created.seen[0].ids.test(id));
}

TEST_F(ImportMediaClipCommandTest, UndoRemovesTheClipsAndRedoBringsThemBackAlike)
{
    SKIP_WITHOUT_FFMPEG();
    const QStringList paths = {makeClip("a.mp4", "64x48"), makeClip("b.mp4", "80x60")};
    const auto before = presetMap();
    ASSERT_TRUE(import(paths));
    const std::vector<Archive::ObjectId> ids = clipIds();
    const auto after = presetMap();
    const QUuid firstFile = clip(ids[0])->resourceId();

    projectStack().undo();
    deliverPostedEvents();
    EXPECT_EQ(clipCount(), 0u);
    EXPECT_EQ(presetMap(), before);
    EXPECT_TRUE(selectedClips().empty());
    // The files are no longer in use by a clip, so they may be imported again.
    EXPECT_FALSE(resources()->contains(firstFile, MediaClipResource));

    projectStack().redo();
    deliverPostedEvents();
    EXPECT_EQ(clipIds(), ids);
    EXPECT_EQ(presetMap(), after);
    EXPECT_EQ(clip(ids[0])->resourceId(), firstFile);
    // A redo leaves the selection alone and announces nothing new.
    EXPECT_TRUE(selectedClips().empty());
    EXPECT_EQ(created.seen.size(), 1u);
}

TEST_F(ImportMediaClipCommandTest, MissingAndUnreadableFilesAreLeftOutSilently)
{
    SKIP_WITHOUT_FFMPEG();
    const QString good = makeClip("good.mp4", "64x48");
    const QStringList paths = {media.filePath("missing.mp4"), makeNonMedia("text.mov"), good};
    ASSERT_TRUE(import(paths));
    const std::vector<Archive::ObjectId> ids = clipIds();
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(clip(ids[0])->resourceName(), good);
    EXPECT_TRUE(ui.messages.isEmpty());
}

// The dialog offers JPEG stills beside the videos. ffmpeg detects some JPEG files (the small
// test picture here) as a bare picture stream without a duration, others as an image sequence;
// both kinds are media.
TEST_F(ImportMediaClipCommandTest, JpegStillsAreImportedLikeVideos)
{
    SKIP_WITHOUT_FFMPEG();
    const QStringList paths = {MediaTools::copyOfBuilt(media, "still_64x48.jpg", "small.jpg"),
                               MediaTools::copyOfBuilt(media, "still_80x60.jpeg", "larger.jpeg")};
    ASSERT_TRUE(import(paths));
    const std::vector<Archive::ObjectId> ids = clipIds();
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(clip(ids[0])->resourceName(), paths[0]);
    EXPECT_EQ(clip(ids[1])->resourceName(), paths[1]);
    EXPECT_EQ(projectStack().count(), 1);
}

struct RefusedCase
{
    const char* name;
    // Which files the list holds: 'm' missing, 'n' not media, 'e' an empty file, 'd' a folder.
    const char* files;
};

class RefusedImport : public ImportMediaClipCommandTest,
                      public ::testing::WithParamInterface<RefusedCase>
{
};

// A list left with no file changes nothing: no clip, no undo step, no message.
TEST_P(RefusedImport, NothingIsAddedAndNoStepIsLeft)
{
    QStringList paths;
    int number = 0;
    for (const char* kind = GetParam().files; *kind; ++kind, ++number) {
        const QString name = QStringLiteral("file%1.mp4").arg(number);
        if (*kind == 'm') {
            paths << media.filePath(name);
        } else if (*kind == 'e') {
            QFile empty(media.filePath(name));
            ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
            paths << empty.fileName();
        } else if (*kind == 'd') {
            ASSERT_TRUE(QDir(media.path()).mkdir(name));
            paths << media.filePath(name);
        } else {
            paths << makeNonMedia(name);
        }
    }
    const auto before = presetMap();
    EXPECT_FALSE(import(paths));
    EXPECT_EQ(clipCount(), 0u);
    EXPECT_EQ(projectStack().count(), 0);
    EXPECT_EQ(presetMap(), before);
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_TRUE(created.seen.empty());
}

INSTANTIATE_TEST_SUITE_P(Lists, RefusedImport,
                         ::testing::Values(RefusedCase{"Empty", ""}, RefusedCase{"Missing", "m"},
                                           RefusedCase{"NotMedia", "n"},
                                           RefusedCase{"MissingAndNotMedia", "mnn"},
                                           RefusedCase{"EmptyFile", "e"},
                                           RefusedCase{"Folder", "d"},
                                           RefusedCase{"AllKinds", "mned"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImportMediaClipCommandTest, AFileAlreadyUsedByAClipIsLeftOut)
{
    SKIP_WITHOUT_FFMPEG();
    const QString first = makeClip("first.mp4", "64x48");
    ASSERT_TRUE(import({first}));
    // The same content under another name.
    const QString copy = media.filePath("copy.mp4");
    ASSERT_TRUE(QFile::copy(first, copy));
    EXPECT_FALSE(import({copy}));
    EXPECT_EQ(clipCount(), 1u);
    EXPECT_EQ(projectStack().count(), 1);

    const QString other = makeClip("other.mp4", "80x60");
    ASSERT_TRUE(import({copy, other}));
    const std::vector<Archive::ObjectId> ids = clipIds();
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(clip(ids[1])->resourceName(), other);
}

// Two chosen files with the same content are one medium: the first becomes a clip with its own
// preset entry, the copy is left out as if the first were already in the project.
TEST_F(ImportMediaClipCommandTest, AFileAndItsCopyChosenTogetherGiveOneClip)
{
    SKIP_WITHOUT_FFMPEG();
    const QString first = makeClip("first.mp4", "64x48");
    const QString copy = media.filePath("copy.mp4");
    ASSERT_TRUE(QFile::copy(first, copy));
    const QString other = makeClip("other.mp4", "80x60");
    const auto before = presetMap();
    ASSERT_TRUE(import({first, copy, other}));
    const std::vector<Archive::ObjectId> ids = clipIds();
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(clip(ids[0])->resourceName(), first);
    EXPECT_EQ(clip(ids[1])->resourceName(), other);
    EXPECT_EQ(presetMap().size(), before.size() + 2);
    EXPECT_NE(presetKeyOf(ids[0]), presetKeyOf(ids[1]));
}

TEST_F(ImportMediaClipCommandTest, MoreFilesThanFreeClipsAreRefusedWithTheCapacityMessage)
{
    SKIP_WITHOUT_FFMPEG();
    // 255 of the 256 clips are taken.
    {
        Archive::EditTransaction transaction(project->databaseId());
        for (int i = 0; i < 255; ++i) {
            PendaxOperations::MediaClipUndoData record;
            PendaxOperations::createBareMediaClip(record);
        }
        transaction.commit();
    }
    const QStringList paths = {makeClip("a.mp4", "64x48"), makeClip("b.mp4", "80x60")};
    EXPECT_FALSE(import(paths));
    EXPECT_EQ(clipCount(), 255u);
    EXPECT_EQ(projectStack().count(), 0);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text,
              QStringLiteral("There is insufficient capacity to add this media."));
    EXPECT_EQ(ui.messages[0].informativeText,
              QStringLiteral("You can only add 1 more piece(s) of media in this project."));

    // One file still fits; after it none is free.
    ASSERT_TRUE(import({paths[0]}));
    ui.messages.clear();
    EXPECT_FALSE(import({paths[1]}));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].informativeText, QStringLiteral("The limit has been reached."));
}

} // namespace

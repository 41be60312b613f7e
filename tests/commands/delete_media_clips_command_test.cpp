// The media deletion: unused clips go with their files' media use, folder places and preset
// entries in one "Delete Media" step; clips that a timeline uses are spared, with a message when
// nothing is left and a question when some are; undo brings everything back.
#include "media_import_project.h"

#include "commands/delete_media_clips_command.h"
#include "commands/import_media_clip_command.h"

#include "appengine/usage_tracker.h"
#include "project/resource_kind.h"

#include "model/object_display_names.h"
#include "model/object_folder.h"

#include "archive/edit_transaction.h"

#include <gtest/gtest.h>

namespace {

using MediaImportTest::MediaImportProjectTest;

class DeleteMediaClipsCommandTest : public MediaImportProjectTest
{
protected:
    // Imports n clips of distinct sizes; their ids.
    std::vector<Archive::ObjectId> importClips(int n)
    {
        QStringList paths;
        for (int i = 0; i < n; ++i)
            paths << makeClip(QStringLiteral("clip%1.mp4").arg(i),
                              QStringLiteral("%1x48").arg(64 + 16 * i));
        auto command = std::make_unique<ImportMediaClipCommand>(*engine, paths);
        EXPECT_TRUE(undoManager().push(command));
        deliverPostedEvents();
        return clipIds();
    }
    // A timeline element (timeline 1, element `element`) plays the clip.
    void useClip(Archive::ObjectId clipId, std::uint32_t element)
    {
        Archive::EditTransaction transaction(project->databaseId());
        UsageTracker::updateSourceUsage(7, clipId, 1, element, true);
        transaction.commit();
    }
    bool deleteClips(const std::vector<Archive::ObjectId>& ids, std::size_t bits = 256)
    {
        bitvector set(bits);
        for (Archive::ObjectId id : ids)
            set.set(id);
        auto command = std::make_unique<DeleteMediaClipsCommand>(set, *engine);
        return undoManager().push(command);
    }
    // The items of the clip's folder.
    static std::vector<Archive::ObjectTag> folderItems(Archive::ObjectId clipId)
    {
        const auto folder =
            Archive::ConstObjectPtr<ObjectFolder>::find(UsageTracker::getMediaClipFolder(clipId));
        return folder ? folder->items() : std::vector<Archive::ObjectTag>();
    }
};

TEST_F(DeleteMediaClipsCommandTest, UnusedClipsGoInOneStepAndUndoBringsEverythingBack)
{
    SKIP_WITHOUT_FFMPEG();
    const std::vector<Archive::ObjectId> ids = importClips(3);
    ASSERT_EQ(ids.size(), 3u);
    const auto presets = presetMap();
    const auto items = folderItems(ids[0]);
    const QUuid secondFile = clip(ids[1])->resourceId();
    ASSERT_EQ(items.size(), 3u);

    ASSERT_TRUE(deleteClips({ids[0], ids[1]}));
    EXPECT_EQ(projectStack().count(), 2);
    EXPECT_EQ(projectStack().text(1), QStringLiteral("Delete Media"));
    EXPECT_EQ(clipIds(), (std::vector<Archive::ObjectId>{ids[2]}));
    EXPECT_EQ(presetMap().size(), presets.size() - 2);
    EXPECT_FALSE(resources()->contains(secondFile, MediaClipResource));
    EXPECT_EQ(folderItems(ids[2]).size(), 1u);
    EXPECT_TRUE(ui.messages.isEmpty());

    projectStack().undo();
    EXPECT_EQ(clipIds(), ids);
    EXPECT_EQ(presetMap(), presets);
    EXPECT_TRUE(resources()->contains(secondFile, MediaClipResource));
    EXPECT_EQ(folderItems(ids[0]), items);

    projectStack().redo();
    EXPECT_EQ(clipIds(), (std::vector<Archive::ObjectId>{ids[2]}));
    projectStack().undo();
    EXPECT_EQ(folderItems(ids[1]), items);
}

TEST_F(DeleteMediaClipsCommandTest, DeletedClipsLeaveTheSelection)
{
    SKIP_WITHOUT_FFMPEG();
    const std::vector<Archive::ObjectId> ids = importClips(2);
    ASSERT_EQ(selectedClips(), ids);
    ASSERT_TRUE(deleteClips({ids[0]}));
    EXPECT_EQ(selectedClips(), (std::vector<Archive::ObjectId>{ids[1]}));
}

// What prepare says and does when clips are in use: (clips, used, answer) -> shown text, kept.
struct InUseCase
{
    const char* name;
    int clips;
    std::vector<int> used;
    AppUserInterface::Button answer;
    const char* text; // nullptr: no box
    bool pushed;
    int left; // clips left after the push
};

class DeleteMediaInUse : public DeleteMediaClipsCommandTest,
                         public ::testing::WithParamInterface<InUseCase>
{
};

TEST_P(DeleteMediaInUse, ClipsInUseAreSpared)
{
    SKIP_WITHOUT_FFMPEG();
    const InUseCase& c = GetParam();
    const std::vector<Archive::ObjectId> ids = importClips(c.clips);
    ASSERT_EQ(int(ids.size()), c.clips);
    for (std::size_t i = 0; i < c.used.size(); ++i)
        useClip(ids[c.used[i]], std::uint32_t(i));
    ui.answers = {c.answer};
    const QString firstName = mediaDisplayName(ids[0]);

    EXPECT_EQ(deleteClips(ids), c.pushed);
    EXPECT_EQ(projectStack().count(), c.pushed ? 2 : 1);
    EXPECT_EQ(int(clipIds().size()), c.left);
    if (!c.text) {
        EXPECT_TRUE(ui.messages.isEmpty());
        return;
    }
    ASSERT_EQ(ui.messages.size(), 1);
    const RecordedMessage& shown = ui.messages[0];
    EXPECT_EQ(shown.title, QStringLiteral("Delete Media"));
    const QString expected = QString::fromUtf8(c.text);
    EXPECT_EQ(shown.text, expected.contains("%1") ? expected.arg(firstName) : expected);
    if (c.clips > 1 && int(c.used.size()) < c.clips)
        EXPECT_EQ(shown.buttons,
                  (QList<AppUserInterface::Button>{AppUserInterface::DeleteUnusedMedia,
                                                   AppUserInterface::Cancel}));
    else
        EXPECT_EQ(shown.buttons, QList<AppUserInterface::Button>{AppUserInterface::Ok});
    for (int used : c.used)
        EXPECT_TRUE(clip(ids[used]));
}

const char* const someInUse = "Some of the selected media is in use and cannot be deleted.\nDo "
                              "you want to delete the unused media?";

INSTANTIATE_TEST_SUITE_P(
    Sets, DeleteMediaInUse,
    ::testing::Values(InUseCase{"OneUsed",
                                1,
                                {0},
                                AppUserInterface::Ok,
                                "%1 is in use and cannot be deleted.",
                                false,
                                1},
                      InUseCase{"AllUsed",
                                2,
                                {0, 1},
                                AppUserInterface::Ok,
                                "All of the selected media is in use and cannot be deleted.",
                                false,
                                2},
                      InUseCase{"SomeUsedDeleteUnused",
                                3,
                                {1},
                                AppUserInterface::DeleteUnusedMedia,
                                someInUse,
                                true,
                                1},
                      InUseCase{
                          "SomeUsedCancel", 3, {1}, AppUserInterface::Cancel, someInUse, false, 3},
                      InUseCase{"NoneUsed", 2, {}, AppUserInterface::Cancel, nullptr, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeleteMediaClipsCommandTest, UndoOfAPartialDeletionRestoresTheUnusedClips)
{
    SKIP_WITHOUT_FFMPEG();
    const std::vector<Archive::ObjectId> ids = importClips(3);
    useClip(ids[1], 0);
    const auto presets = presetMap();
    ui.answers = {AppUserInterface::DeleteUnusedMedia};
    ASSERT_TRUE(deleteClips(ids));
    EXPECT_EQ(clipIds(), (std::vector<Archive::ObjectId>{ids[1]}));
    EXPECT_FALSE(UsageTracker::getMediaClipElements(ids[1]).empty());
    projectStack().undo();
    EXPECT_EQ(clipIds(), ids);
    EXPECT_EQ(presetMap(), presets);
    EXPECT_FALSE(UsageTracker::getMediaClipElements(ids[1]).empty());
}

// Ids of no clip are dropped; a set of only such ids (or none) pushes nothing and asks nothing.
TEST_F(DeleteMediaClipsCommandTest, IdsWithoutAClipAreDropped)
{
    SKIP_WITHOUT_FFMPEG();
    const std::vector<Archive::ObjectId> ids = importClips(1);
    EXPECT_FALSE(deleteClips({}));
    EXPECT_FALSE(deleteClips({ids[0] + 1, 200}));
    EXPECT_FALSE(deleteClips({}, 0));
    EXPECT_EQ(projectStack().count(), 1);
    bitvector set(256);
    set.set(ids[0]);
    set.set(ids[0] + 5);
    DeleteMediaClipsCommand command(set, *engine);
    ASSERT_TRUE(command.prepare());
    EXPECT_EQ(command.clips().count(), 1u);
    EXPECT_TRUE(command.clips().test(ids[0]));
    EXPECT_TRUE(ui.messages.isEmpty());
}

} // namespace

// The media list on a real engine: clip names, no thumbnail before the provider has one, the
// editable flag, renames through the undo manager and the media selection bridge.
#include "item_model_engine_test.h"

#include "models/media_clip_selection_model.h"
#include "models/media_clips.h"

#include "appengine/tovik_selection_manager.h"

#include "model/media_clip.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

namespace {

using ItemModelTest::ItemModelEngineTest;
using TovikItemModels::MediaClips;

class MediaClipsTest : public ItemModelEngineTest
{
protected:
    void SetUp() override
    {
        ItemModelEngineTest::SetUp();
        model = engineMediaClipsModel(*engine);
        ASSERT_NE(model, nullptr);
        tester = std::make_unique<QAbstractItemModelTester>(
            model, QAbstractItemModelTester::FailureReportingMode::Warning);
        edit([] {
            for (Archive::ObjectId id : {3u, 5u}) {
                auto clip = Archive::ObjectPtr<MediaClip>::create();
                clip->setUserName(QStringLiteral("Clip %1").arg(id));
                Archive::addObject(7, id, clip);
            }
        });
        activateWatched();
        auto transponder = std::make_unique<Archive::ArrayTransponder>(7, 0);
        transponder->callback = [this](const Archive::ArrayChangeSignal& signal) {
            engine->onMediaClipsChanged(signal);
        };
        transponders.push_back(std::move(transponder));
    }

    MediaClips* model = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(MediaClipsTest, RowsAreEditableClipsWithoutAThumbnailYet)
{
    ASSERT_EQ(model->rowCount(), 2);
    const QModelIndex row = model->index(1, 0);
    EXPECT_EQ(row.data().toString(), QStringLiteral("Clip 5"));
    EXPECT_EQ(row.data(Qt::EditRole).toString(), QStringLiteral("Clip 5"));
    EXPECT_EQ(row.data(ArchiveObjectModel::ObjectIdRole).toUInt(), 5u);
    EXPECT_FALSE(row.data(Qt::DecorationRole).isValid());
    EXPECT_TRUE(model->flags(row) & Qt::ItemIsEditable);
    EXPECT_EQ(model->flags(QModelIndex()), Qt::NoItemFlags);
}

TEST_F(MediaClipsTest, ARenamePushesSetMediaNameOnce)
{
    const QModelIndex row = model->index(0, 0);
    EXPECT_FALSE(model->setData(row, QStringLiteral("Clip 3")));
    EXPECT_FALSE(model->setData(row, QVariant::fromValue(QStringList{QStringLiteral("x")})));
    EXPECT_EQ(undoCount(), 0);
    EXPECT_TRUE(model->setData(row, QStringLiteral("Intro")));
    EXPECT_EQ(undoCount(), 1);
    EXPECT_EQ(lastUndoText(), QStringLiteral("Set media name"));
    QCoreApplication::processEvents();
    engine->afterArchiveEdit();
    EXPECT_EQ(row.data().toString(), QStringLiteral("Intro"));
}

TEST_F(MediaClipsTest, AnUnnamedClipIsRenamedFromTheNameItShows)
{
    // As an import leaves them: no name of their own, a number, and the media file's path or
    // (a clip whose file was never known) none.
    edit([] {
        auto withFile = Archive::ObjectPtr<MediaClip>::create();
        withFile->setUserId(UserObjectId(7, QString()));
        withFile->setResourceName(QStringLiteral("/home/user/Videos/lobby loop.mp4"));
        Archive::ObjectId withFileId = 7;
        Archive::addObject(7, withFileId, withFile);
        auto bare = Archive::ObjectPtr<MediaClip>::create();
        bare->setUserId(UserObjectId(9, QString()));
        Archive::ObjectId bareId = 9;
        Archive::addObject(7, bareId, bare);
    });
    ASSERT_EQ(model->rowCount(), 4);
    const struct
    {
        int row;
        QString shown;
    } cases[] = {{2, QStringLiteral("lobby loop.mp4")}, {3, QStringLiteral("Media 9")}};
    for (const auto& c : cases) {
        const QModelIndex row = model->index(c.row, 0);
        EXPECT_EQ(row.data().toString(), c.shown);
        EXPECT_EQ(row.data(Qt::EditRole).toString(), c.shown);
        // Taking the shown name unchanged renames nothing.
        EXPECT_FALSE(model->setData(row, c.shown));
        EXPECT_EQ(undoCount(), 0) << c.shown.toStdString();
    }
    EXPECT_TRUE(model->setData(model->index(2, 0), QStringLiteral("lobby loop v2.mp4")));
    EXPECT_EQ(undoCount(), 1);
    EXPECT_EQ(lastUndoText(), QStringLiteral("Set media name"));
}

TEST_F(MediaClipsTest, TheBridgeSelectsClipsInTheManager)
{
    TovikSelectionManager& manager = *engineSelectionManager(*engine);
    MediaClipSelectionModel bridge(manager, model);
    bridge.select(QItemSelection(model->index(0, 0), model->index(1, 0)),
                  QItemSelectionModel::ClearAndSelect);
    EXPECT_TRUE(manager.isSelected(7, 3));
    EXPECT_TRUE(manager.isSelected(7, 5));
    EXPECT_EQ(bridge.selectedRows().size(), 2);
}

} // namespace

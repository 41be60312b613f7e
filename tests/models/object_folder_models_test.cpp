// The folder list below one root on a real project: depth-first rows, renames through the undo
// stack, folders outside the root's subtree, removal announced first, an object moved between
// folders, and the filter by folder, recursion, sort order and drop target; 10,000 folders.
#include "item_model_engine_test.h"

#include "models/object_folder_filter_model.h"
#include "models/object_folder_model.h"

#include "model/object_folder.h"

#include "zelkor_widgets/undo_controller.h"

#include <QMimeData>
#include <QSignalSpy>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t sceneArray = 48;

// Lists scene references by id and records the drops it is handed.
class SceneFolderModel : public ObjectFolderModel
{
public:
    using ObjectFolderModel::ObjectFolderModel;

    bool dropOnFolder(const QMimeData*, std::uint32_t folderId, int row, Qt::DropAction) override
    {
        drops.push_back({folderId, row});
        return true;
    }

    std::vector<std::pair<std::uint32_t, int>> drops;

protected:
    Entry memberEntry(const Archive::ObjectTag& member) const override
    {
        return Entry{member.arrayId, member.objectId, noFolder,
                     QStringLiteral("Scene %1").arg(member.objectId)};
    }
};

class ObjectFolderModelTest : public ItemModelTest::ItemModelEngineTest
{
protected:
    void SetUp() override
    {
        ItemModelEngineTest::SetUp();
        activateWatched();
        auto transponder = std::make_unique<Archive::ArrayTransponder>(28, 0);
        transponder->callback = [this](const Archive::ArrayChangeSignal& signal) {
            model.applyFolderChanges(signal);
        };
        transponders.push_back(std::move(transponder));
        UndoController::instance().clear();
        // Root 2 ("Scenes"): folder 10 "Act 1" holding folder 11 "Cues" and scene 5; scene 7 in
        // folder 11. Folder 20 hangs below root 1.
        edit([] {
            addFolder(10, 2, QStringLiteral("Act 1"));
            addFolder(11, 10, QStringLiteral("Cues"));
            addFolder(20, 1, QStringLiteral("Elsewhere"));
            addMember(10, 5);
            addMember(11, 7);
        });
        model.rebuild();
    }

    static void addFolder(Archive::ObjectId id, Archive::ObjectId parent, const QString& name)
    {
        auto folder = Archive::ObjectPtr<ObjectFolder>::create();
        folder->setName(name);
        folder->setParentId(parent);
        Archive::addObject(28, id, folder);
        Archive::ObjectPtr<ObjectFolder>::edit(parent)->insertChild(id, 1000);
    }
    static void addMember(Archive::ObjectId folder, Archive::ObjectId scene)
    {
        Archive::ObjectPtr<ObjectFolder>::edit(folder)->insertItem(
            Archive::ObjectTag(0, sceneArray, scene), 1000);
    }

    QStringList rows() const
    {
        QStringList names;
        for (int row = 0; row < model.rowCount(); ++row)
            names << model.index(row, 0).data().toString() + QLatin1Char('@') +
                         model.index(row, 0).data(259).toString();
        return names;
    }

    SceneFolderModel model{2};
};

TEST_F(ObjectFolderModelTest, RowsComeDepthFirst)
{
    EXPECT_EQ(rows(), (QStringList{"Act 1@2", "Cues@10", "Scene 7@11", "Scene 5@10"}));
    EXPECT_EQ(model.index(0, 0).data(Qt::DecorationRole).userType(), QMetaType::QIcon);
    EXPECT_FALSE(model.index(2, 0).data(Qt::DecorationRole).isValid());
    EXPECT_EQ(model.indexForFolder(11).row(), 1);
    EXPECT_FALSE(model.indexForFolder(20).isValid());
    EXPECT_EQ(model.flags(QModelIndex()), Qt::ItemIsDropEnabled);
}

TEST_F(ObjectFolderModelTest, RenamesGoThroughTheUndoStack)
{
    QUndoStack* stack = UndoController::instance().undoStack();
    EXPECT_TRUE(model.setData(model.indexForFolder(10), QStringLiteral("Act 1")));
    EXPECT_EQ(stack->count(), 0);
    EXPECT_FALSE(model.setData(model.index(2, 0), QStringLiteral("Renamed")));
    EXPECT_TRUE(model.setData(model.indexForFolder(10), QStringLiteral("Prologue")));
    QCoreApplication::processEvents();
    ASSERT_EQ(stack->count(), 1);
    EXPECT_EQ(stack->text(0), QStringLiteral("Set Folder Name"));
    EXPECT_EQ(model.indexForFolder(10).data().toString(), QStringLiteral("Prologue"));
    stack->undo();
    QCoreApplication::processEvents();
    EXPECT_EQ(model.indexForFolder(10).data().toString(), QStringLiteral("Act 1"));
    UndoController::instance().clear();
}

TEST_F(ObjectFolderModelTest, AddedRemovedAndMovedEntries)
{
    edit([] {
        addFolder(21, 20, QStringLiteral("Still elsewhere"));
        addFolder(12, 2, QStringLiteral("Act 2"));
    });
    EXPECT_FALSE(model.indexForFolder(21).isValid());
    EXPECT_EQ(model.indexForFolder(12).row(), 4);

    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    edit([] {
        Archive::ObjectPtr<ObjectFolder>::edit(11)->removeItem(
            Archive::ObjectTag(0, sceneArray, 7));
        addMember(12, 7);
    });
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(model.indexForEntry({sceneArray, 7}).data(259).toUInt(), 12u);

    QStringList order;
    QObject::connect(&model, &ObjectFolderModel::aboutToRemoveFolders, [&](bitvector ids) {
        order << QStringLiteral("announce %1 %2").arg(ids.count()).arg(ids.size());
    });
    QObject::connect(
        &model, &QAbstractItemModel::rowsAboutToBeRemoved,
        [&](const QModelIndex&, int first) { order << QStringLiteral("remove %1").arg(first); });
    edit([] {
        Archive::removeObject(28, Archive::ConstObjectPtr<ObjectFolder>::find(11));
        Archive::removeObject(28, Archive::ConstObjectPtr<ObjectFolder>::find(12));
        Archive::ObjectPtr<ObjectFolder>::edit(10)->removeChild(11);
        Archive::ObjectPtr<ObjectFolder>::edit(2)->removeChild(12);
    });
    ASSERT_GE(order.size(), 3);
    EXPECT_EQ(order.front(), QStringLiteral("announce 2 256"));
    EXPECT_FALSE(model.indexForFolder(11).isValid());
    EXPECT_TRUE(model.indexForEntry({sceneArray, 7}).isValid()) << "objects stay";
}

TEST_F(ObjectFolderModelTest, FilterByFolderSortAndDrops)
{
    ObjectFolderFilterModel filter;
    filter.setSourceModel(&model);
    EXPECT_EQ(filter.rowCount(), 0) << "no folder set";
    filter.setFolder(10);
    ASSERT_EQ(filter.rowCount(), 2);
    EXPECT_EQ(filter.index(0, 0).data().toString(), QStringLiteral("Cues"));
    EXPECT_EQ(filter.entryKeyAt(filter.index(1, 0)),
              (std::pair<std::uint32_t, std::uint32_t>(sceneArray, 5)));

    EXPECT_TRUE(filter.dropMimeData(nullptr, Qt::MoveAction, 0, 0, filter.index(0, 0)));
    EXPECT_FALSE(filter.dropMimeData(nullptr, Qt::IgnoreAction, 0, 0, QModelIndex()));
    EXPECT_FALSE(filter.dropMimeData(nullptr, Qt::MoveAction, 0, 1, QModelIndex()));

    filter.setRecursive(true);
    ASSERT_EQ(filter.rowCount(), 3);
    EXPECT_EQ(filter.index(2, 0).data().toString(), QStringLiteral("Cues")) << "folders last";
    EXPECT_FALSE(filter.flags(filter.index(0, 0)).testFlag(Qt::ItemIsDropEnabled));
    EXPECT_TRUE(filter.dropMimeData(nullptr, Qt::CopyAction, 0, 0, QModelIndex()));
    EXPECT_EQ(model.drops, (std::vector<std::pair<std::uint32_t, int>>{{11, -1}, {10, -1}}));
    EXPECT_EQ(filter.indexForEntry({sceneArray, 7}).row(), 1);
}

TEST_F(ObjectFolderModelTest, FullFolderArrayAndTenThousandMembers)
{
    // The folder array holds 256 folders; the members of one folder are not bounded.
    edit([] {
        for (Archive::ObjectId id = 100; id < 256; ++id)
            addFolder(id, 2, QStringLiteral("F%1").arg(id));
        for (Archive::ObjectId scene = 1000; scene < 11000; ++scene)
            addMember(10, scene);
    });
    const int expected = 4 + 156 + 10000;
    EXPECT_EQ(model.rowCount(), 4 + 156) << "new members wait for the next rebuild";
    model.rebuild();
    EXPECT_EQ(model.rowCount(), expected);
    ObjectFolderFilterModel filter;
    filter.setSourceModel(&model);
    filter.setFolder(2);
    EXPECT_EQ(filter.rowCount(), 157);
    EXPECT_EQ(filter.index(1, 0).data().toString(), QStringLiteral("F100"));
}

} // namespace

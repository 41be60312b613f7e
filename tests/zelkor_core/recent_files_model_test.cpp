#include "zelkor_core/models/recent_files_model.h"
#include "zelkor_core/recent_files.h"

#include <QAbstractItemModelTester>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// A store holding the paths in this order (the most recent first).
void fill(RecentFiles& store, const QStringList& paths)
{
    for (int i = paths.size() - 1; i >= 0; --i)
        store.add(paths[i]);
}

QStringList entriesOf(const RecentFiles& store)
{
    QStringList list;
    for (int i = 0; i < store.count(); ++i)
        list << store.at(i);
    return list;
}

const QStringList fourPaths{"/no/such/a.quib", "/no/such/b.quib", "/no/such/c.quib",
                            "/no/such/d.quib"};

} // namespace

TEST(RecentFilesModel, EmptyStoreShowsTheBrowseRow)
{
    RecentFiles store(5);
    RecentFilesModel model(&store);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(model.rowCount(), 1);
    const QModelIndex row = model.index(0);
    EXPECT_EQ(row.data().toString(), "Browse for an existing file...");
    ASSERT_EQ(row.data(Qt::DecorationRole).userType(), qMetaTypeId<QIcon>());
    // The icon comes from the library's own resources, so it has a real 32 by 32 image.
    const QIcon icon = row.data(Qt::DecorationRole).value<QIcon>();
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
    const QImage image = icon.pixmap(32, 32).toImage();
    EXPECT_EQ(image.size(), QSize(32, 32));
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(image.pixelColor(16, 20).alpha(), 255);
    EXPECT_EQ(row.data(RecentFilesModel::PathRole).toString(), "");
    EXPECT_FALSE(row.data(RecentFilesModel::FirstRowNumberRole).isValid());

    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.setShowBrowseRow(false);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(RecentFilesModel, FilesShowNameAndPath)
{
    RecentFiles store(5);
    RecentFilesModel model(&store);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    fill(store, {"/no/such/one.quib", "/no/such/two.quib"});
    EXPECT_EQ(reset.count(), 2);
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0).data().toString(), "one.quib");
    EXPECT_EQ(model.index(1).data(RecentFilesModel::PathRole).toString(), "/no/such/two.quib");
    EXPECT_FALSE(model.index(0).data(Qt::DecorationRole).isValid());
    EXPECT_FALSE(model.index(0).data(Qt::ToolTipRole).isValid());

    // With files, hiding the browse row changes nothing visible.
    reset.clear();
    model.setShowBrowseRow(false);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(model.rowCount(), 2);
}

TEST(RecentFilesModel, FirstRowNumber)
{
    RecentFiles store(5);
    fill(store, {"/no/such/one.quib", "/no/such/two.quib"});
    RecentFilesModel model(&store);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    EXPECT_TRUE(model.setData(model.index(0), 3u, RecentFilesModel::FirstRowNumberRole));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.index(0).data(RecentFilesModel::FirstRowNumberRole).toUInt(), 3u);
    EXPECT_FALSE(model.index(1).data(RecentFilesModel::FirstRowNumberRole).isValid());
    EXPECT_FALSE(model.setData(model.index(1), 4u, RecentFilesModel::FirstRowNumberRole));
    EXPECT_FALSE(model.setData(model.index(0), "x", Qt::DisplayRole));
    EXPECT_TRUE(model.setData(model.index(0), 0u, RecentFilesModel::FirstRowNumberRole));
    EXPECT_FALSE(model.index(0).data(RecentFilesModel::FirstRowNumberRole).isValid());
}

TEST(RecentFilesModel, RemoveRowsRemovesFromTheStoreWithoutReset)
{
    RecentFiles store(5);
    fill(store, fourPaths);
    RecentFilesModel model(&store);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy storeChanged(&store, &RecentFiles::changed);
    EXPECT_TRUE(model.removeRows(1, 2));
    EXPECT_EQ(entriesOf(store), (QStringList{fourPaths[0], fourPaths[3]}));
    EXPECT_EQ(reset.count(), 0);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][1].toInt(), 1);
    EXPECT_EQ(removed[0][2].toInt(), 2);
    EXPECT_EQ(storeChanged.count(), 0);
    EXPECT_FALSE(store.signalsBlocked());
}

TEST(RecentFilesModel, RemoveRowsOutsideTheListIsRefused)
{
    RecentFiles store(5);
    fill(store, fourPaths);
    RecentFilesModel model(&store);
    struct Case
    {
        int row;
        int count;
    };
    for (const Case& c : {Case{4, 1}, Case{3, 2}, Case{0, 5}, Case{-1, 1}, Case{1, 0}, Case{2, -1}})
        EXPECT_FALSE(model.removeRows(c.row, c.count)) << c.row << "," << c.count;
    EXPECT_FALSE(model.removeRows(0, 1, model.index(0)));
    EXPECT_EQ(entriesOf(store), fourPaths);
}

TEST(RecentFilesModel, RemovingEveryFileBringsBackTheBrowseRow)
{
    RecentFiles store(5);
    fill(store, {"/no/such/one.quib", "/no/such/two.quib"});
    RecentFilesModel model(&store);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_TRUE(model.removeRows(0, 2));
    EXPECT_EQ(store.count(), 0);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.index(0).data().toString(), "Browse for an existing file...");
}

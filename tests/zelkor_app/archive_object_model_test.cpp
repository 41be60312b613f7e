#include "archive/array_transponder.h"
#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "zelkor_core/app/archive_object_event.h"
#include "zelkor_core/app/archive_object_model.h"
#include "zelkor_core/app/archive_object_sort_filter_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

constexpr Archive::ArrayId array = 21;

ObjectSlot slotWithObject(std::uint32_t sequence = 1)
{
    ObjectSlot slot;
    slot.object = std::make_shared<Archive::ObjectBase>();
    slot.sequence = sequence;
    return slot;
}

// Builds change signals entry by entry.
class Change
{
public:
    Change& add(Archive::ObjectId id, std::uint32_t sequence = 1)
    {
        m_changes->insert({id, slotWithObject(sequence), ObjectSlot()});
        return *this;
    }
    Change& remove(Archive::ObjectId id)
    {
        m_changes->insert({id, ObjectSlot(), slotWithObject()});
        return *this;
    }
    Change& modify(Archive::ObjectId id, std::uint32_t newSequence)
    {
        m_changes->insert({id, slotWithObject(newSequence), slotWithObject()});
        return *this;
    }
    Archive::ArrayChangeSignal signal() const { return {0, array, m_changes}; }

private:
    std::shared_ptr<Archive::ArrayObjectChanges> m_changes =
        std::make_shared<Archive::ArrayObjectChanges>();
};

class TestObjectModel : public ArchiveObjectModel
{
public:
    using ArchiveObjectModel::ArchiveObjectModel;
    QModelIndex anyColumn(int row, int column) const { return createIndex(row, column); }
    using ArchiveObjectModel::resetRows;
    using ArchiveObjectModel::rowAt;
};

class ArchiveObjectModelTest : public ::testing::Test
{
protected:
    ArchiveObjectModelTest() : tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal)
    {
    }

    void fill(std::initializer_list<Archive::ObjectId> ids)
    {
        std::list<ArchiveObjectModel::Row> rows;
        for (Archive::ObjectId id : ids)
            rows.push_back({id, nameOf(id), slotWithObject()});
        model.appendRows(rows);
    }
    void apply(const Change& change, ArchiveObjectModel::ShouldNotify shouldNotify = {})
    {
        model.applyArrayChange(
            change.signal(), [this](unsigned id) { return nameOf(id); }, shouldNotify);
    }
    QString nameOf(Archive::ObjectId id) const
    {
        auto found = names.find(id);
        return found != names.end() ? found->second : QString("Object %1").arg(id);
    }
    std::vector<Archive::ObjectId> ids() const
    {
        std::vector<Archive::ObjectId> listed;
        for (int row = 0; row < model.rowCount(); ++row)
            listed.push_back(model.index(row).data(ArchiveObjectModel::ObjectIdRole).toUInt());
        return listed;
    }

    std::map<Archive::ObjectId, QString> names;
    TestObjectModel model;
    QAbstractItemModelTester tester;
};

using Ids = std::vector<Archive::ObjectId>;

} // namespace

TEST_F(ArchiveObjectModelTest, DataRolesAndHeader)
{
    fill({7, 3});
    EXPECT_EQ(model.index(0).data().toString(), "Object 7");
    EXPECT_EQ(model.index(1).data(ArchiveObjectModel::ObjectIdRole).userType(),
              int(QMetaType::UInt));
    EXPECT_EQ(model.anyColumn(1, 2).data(ArchiveObjectModel::ObjectIdRole).toUInt(), 3u);
    EXPECT_FALSE(model.anyColumn(1, 2).data(Qt::DisplayRole).isValid());
    EXPECT_FALSE(model.anyColumn(2, 0).data(ArchiveObjectModel::ObjectIdRole).isValid());
    EXPECT_FALSE(model.index(0).data(Qt::ToolTipRole).isValid());
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Name");
    EXPECT_FALSE(model.headerData(0, Qt::Vertical).isValid());
    EXPECT_FALSE(model.headerData(1, Qt::Horizontal).isValid());
    EXPECT_EQ(model.roleNames().value(257), "objectId");
    EXPECT_EQ(model.roleNames().value(Qt::DisplayRole), "display");
    EXPECT_EQ(model.rowForObjectId(3), 1);
    EXPECT_EQ(model.rowForObjectId(4), -1);
}

TEST_F(ArchiveObjectModelTest, AddedObjectsAppendInIdOrderWithOneInsertion)
{
    fill({5});
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    apply(Change().add(9).add(4));
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 1);
    EXPECT_EQ(inserted[0][2].toInt(), 2);
    EXPECT_EQ(ids(), (Ids{5, 4, 9}));
}

TEST_F(ArchiveObjectModelTest, RemovalsComeAsOneSignalPerRun)
{
    fill({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    apply(Change().remove(2).remove(3).remove(7).remove(40));
    ASSERT_EQ(removed.count(), 2);
    EXPECT_EQ(removed[0][1].toInt(), 2);
    EXPECT_EQ(removed[0][2].toInt(), 3);
    EXPECT_EQ(removed[1][1].toInt(), 5);
    EXPECT_EQ(removed[1][2].toInt(), 5);
    EXPECT_EQ(ids(), (Ids{0, 1, 4, 5, 6, 8, 9}));
    EXPECT_EQ(model.rowForObjectId(8), 5);
}

TEST_F(ArchiveObjectModelTest, ChangesFirstThenRemovalsThenInsertion)
{
    fill({1, 2, 3});
    QStringList order;
    QObject::connect(
        &model, &QAbstractItemModel::dataChanged,
        [&](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles) {
            order << QString("changed %1-%2 %3")
                         .arg(topLeft.row())
                         .arg(bottomRight.column())
                         .arg(roles.size());
        });
    QObject::connect(
        &model, &QAbstractItemModel::rowsRemoved,
        [&](const QModelIndex&, int first, int) { order << QString("removed %1").arg(first); });
    QObject::connect(
        &model, &QAbstractItemModel::rowsInserted,
        [&](const QModelIndex&, int first, int) { order << QString("inserted %1").arg(first); });
    names[3] = "Renamed";
    apply(Change().remove(1).modify(3, 9).add(8).modify(2, 5));
    EXPECT_EQ(order, (QStringList{"changed 1-0 0", "changed 2-0 0", "removed 0", "inserted 2"}));
    EXPECT_EQ(ids(), (Ids{2, 3, 8}));
    EXPECT_EQ(model.index(1).data().toString(), "Renamed");
}

TEST_F(ArchiveObjectModelTest, ShouldNotifyFalseUpdatesSilently)
{
    fill({4});
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    names[4] = "Quiet";
    std::uint32_t seenNew = 0;
    apply(Change().modify(4, 77), [&](const ObjectSlot&, const ObjectSlot& newVersion) {
        seenNew = newVersion.sequence;
        return false;
    });
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(seenNew, 77u);
    EXPECT_EQ(model.index(0).data().toString(), "Quiet");
}

TEST_F(ArchiveObjectModelTest, EveryRowKeepsTheVersionAndSequenceItLastSaw)
{
    // A row's stated sequence gives way to that of its object, however the row is stored.
    std::list<ArchiveObjectModel::Row> rows{{1, "One", slotWithObject(11), 99}};
    model.appendRows(rows);
    apply(Change().add(2, 12));
    ASSERT_NE(model.rowAt(1), nullptr);
    EXPECT_EQ(model.rowAt(0)->sequence, 11u);
    EXPECT_EQ(model.rowAt(1)->sequence, 12u);
    EXPECT_EQ(model.rowAt(1)->object.sequence, 12u);

    apply(Change().modify(1, 21));
    EXPECT_EQ(model.rowAt(0)->sequence, 21u);
    EXPECT_EQ(model.rowAt(0)->object.sequence, 21u);
    EXPECT_EQ(model.rowAt(1)->sequence, 12u);
    // A silent change updates the row all the same.
    apply(Change().modify(2, 22), [](const ObjectSlot&, const ObjectSlot&) { return false; });
    EXPECT_EQ(model.rowAt(1)->sequence, 22u);

    std::list<ArchiveObjectModel::Row> reset{{3, "Three", slotWithObject(31)},
                                             {4, "Four", ObjectSlot(), 7}};
    model.resetRows(reset, false);
    EXPECT_EQ(ids(), (Ids{3, 4}));
    EXPECT_EQ(model.rowAt(0)->sequence, 31u);
    EXPECT_EQ(model.rowAt(1)->sequence, 0u) << "a row without an object has no sequence";
    EXPECT_EQ(model.rowAt(2), nullptr);
}

TEST_F(ArchiveObjectModelTest, UnlistedIdsLeaveTheModelUntouched)
{
    fill({1});
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    apply(Change().remove(5).modify(6, 2));
    model.applyArrayChange(Archive::ArrayChangeSignal(), {}, {});
    EXPECT_EQ(changed.count() + removed.count() + inserted.count(), 0);
    EXPECT_EQ(ids(), Ids{1});
}

TEST_F(ArchiveObjectModelTest, AnIdListedAlreadyIsNotAddedTwice)
{
    fill({1, 2});
    std::list<ArchiveObjectModel::Row> rows{
        {2, "again", ObjectSlot()}, {3, "new", ObjectSlot()}, {3, "twice", ObjectSlot()}};
    model.appendRows(rows);
    apply(Change().add(1));
    EXPECT_EQ(ids(), (Ids{1, 2, 3}));
    EXPECT_EQ(model.index(2).data().toString(), "new");
}

TEST_F(ArchiveObjectModelTest, IndexForObjectIdThroughProxies)
{
    fill({10, 11, 12});
    QSortFilterProxyModel inner;
    inner.setSourceModel(&model);
    inner.sort(0, Qt::DescendingOrder);
    QSortFilterProxyModel outer;
    outer.setSourceModel(&inner);
    outer.setFilterRegularExpression("^Object 1[02]$");

    EXPECT_EQ(ArchiveObjectModel::indexForObjectId(&model, 11), model.index(1));
    const QModelIndex found = ArchiveObjectModel::indexForObjectId(&outer, 10);
    ASSERT_TRUE(found.isValid());
    EXPECT_EQ(found.model(), &outer);
    EXPECT_EQ(found.row(), 1);
    EXPECT_EQ(found.data(ArchiveObjectModel::ObjectIdRole).toUInt(), 10u);
    EXPECT_FALSE(ArchiveObjectModel::indexForObjectId(&outer, 11).isValid());
    EXPECT_FALSE(ArchiveObjectModel::indexForObjectId(&outer, 99).isValid());
    EXPECT_FALSE(ArchiveObjectModel::indexForObjectId(nullptr, 10).isValid());

    EXPECT_EQ(ArchiveObjectModel::proxyRowForObjectId(&inner, 12), 0);
    EXPECT_EQ(ArchiveObjectModel::proxyRowForObjectId(&inner, 10), 2);
    EXPECT_EQ(ArchiveObjectModel::proxyRowForObjectId(&outer, 10), -1);
    EXPECT_EQ(ArchiveObjectModel::proxyRowForObjectId(&inner, 99), -1);
}

TEST_F(ArchiveObjectModelTest, SortPutsTheSentinelFirstThenNaturalOrder)
{
    std::list<ArchiveObjectModel::Row> rows{{5, "Item 10", ObjectSlot()},
                                            {Archive::INVALID_OBJECT, "zz None", ObjectSlot()},
                                            {6, "Item 9", ObjectSlot()},
                                            {7, "item 1", ObjectSlot()},
                                            {8, "Item 9", ObjectSlot()}};
    model.appendRows(rows);
    ArchiveObjectSortFilterModel sorted;
    QAbstractItemModelTester sortedTester(&sorted,
                                          QAbstractItemModelTester::FailureReportingMode::Fatal);
    sorted.setSourceModel(&model);
    sorted.sort(0);
    QStringList names;
    for (int row = 0; row < sorted.rowCount(); ++row)
        names << sorted.index(row, 0).data().toString();
    EXPECT_EQ(names, (QStringList{"zz None", "Item 9", "Item 9", "Item 10", "item 1"}));
}

TEST(ArchiveObjectEvent, SingleIdAndSets)
{
    const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    ArchiveObjectEvent event(type, 4, 70);
    EXPECT_EQ(event.type(), type);
    EXPECT_EQ(event.arrayId(), 4);
    EXPECT_EQ(event.ids().size(), 71u);
    EXPECT_EQ(event.objectId(), 70u);
    EXPECT_FALSE(event.payload().isValid());

    bitvector two(10);
    two.set(1);
    two.set(3);
    EXPECT_EQ(ArchiveObjectEvent(type, 4, two).objectId(), Archive::INVALID_OBJECT);
    ArchiveObjectEvent none(type, 4, Archive::INVALID_OBJECT);
    EXPECT_EQ(none.ids().size(), 0u);
    EXPECT_EQ(none.objectId(), Archive::INVALID_OBJECT);
}

namespace {

constexpr Archive::ArrayId namedArray = 4;

class Named : public Archive::ObjectBase
{
public:
    explicit Named(QString name = QString()) : name(std::move(name)) {}
    Archive::ObjectBase* clone() const override { return new Named(*this); }
    QString name;
};

// Lists every object of the array by name and follows the array's committed changes.
class NamedListModel : public ArchiveObjectModel
{
public:
    explicit NamedListModel(int dbId) : m_dbId(dbId), m_watcher(namedArray, dbId, this)
    {
        m_watcher.callback = [this](const Archive::ArrayChangeSignal& change) {
            applyArrayChange(change, [this](unsigned id) { return nameOf(id); }, {});
        };
    }

private:
    QString nameOf(Archive::ObjectId id) const
    {
        const Archive::ConstObjectPtr<Named> object(Archive::findObject(namedArray, id, m_dbId));
        return object ? object->name : QString();
    }

    int m_dbId;
    Archive::ArrayTransponder m_watcher;
};

class ArchiveObjectModelDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static const Archive::ArrayDefinition definitions[] = {
            {int(namedArray), 0xBFFFFFFFu, QStringLiteral("named"), 100}, {-1, 0, QString(), 0}};
        Archive::DatabaseSettings settings;
        settings.name = QStringLiteral("object model test");
        dbId = Archive::Database::create(settings, definitions, -1);
        model = std::make_unique<NamedListModel>(dbId);
        tester = std::make_unique<QAbstractItemModelTester>(
            model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    void TearDown() override
    {
        tester.reset();
        model.reset();
        Archive::Database::destroy(dbId);
    }

    std::vector<Archive::ObjectId> add(const QStringList& names)
    {
        std::vector<Archive::ObjectId> ids;
        Archive::EditTransaction transaction(dbId);
        for (const QString& name : names) {
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(namedArray, id, Archive::ObjectPtr<Named>::create(name), dbId);
            ids.push_back(id);
        }
        transaction.commit();
        return ids;
    }
    QStringList shownNames() const
    {
        QStringList names;
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->index(row).data().toString();
        return names;
    }

    int dbId = -1;
    std::unique_ptr<NamedListModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

} // namespace

TEST_F(ArchiveObjectModelDatabaseTest, FollowsCommittedAddsEditsAndRemovals)
{
    QSignalSpy inserted(model.get(), &QAbstractItemModel::rowsInserted);
    const std::vector<Archive::ObjectId> ids = add({"Item 10", "Item 9", "Item 2", "Item 1"});
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted[0][2].toInt(), 3);
    EXPECT_EQ(shownNames(), (QStringList{"Item 10", "Item 9", "Item 2", "Item 1"}));
    EXPECT_EQ(model->rowForObjectId(ids[2]), 2);

    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    {
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectPtr<Named>(Archive::editObject(namedArray, ids[1], dbId))->name = "Nine";
        transaction.commit();
    }
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex(), model->index(1));
    EXPECT_EQ(model->index(1).data().toString(), "Nine");

    QSignalSpy removed(model.get(), &QAbstractItemModel::rowsRemoved);
    {
        Archive::EditTransaction transaction(dbId);
        for (std::size_t i : {0u, 2u})
            Archive::removeObject(namedArray, Archive::findObject(namedArray, ids[i], dbId), dbId);
        transaction.commit();
    }
    ASSERT_EQ(removed.count(), 2);
    EXPECT_EQ(removed[0][1].toInt(), 0);
    EXPECT_EQ(removed[1][1].toInt(), 1);
    EXPECT_EQ(shownNames(), (QStringList{"Nine", "Item 1"}));

    // The sorted view over it puts the names in natural order.
    add({"Item 12"});
    ArchiveObjectSortFilterModel sorted;
    sorted.setSourceModel(model.get());
    sorted.sort(0);
    QStringList sortedNames;
    for (int row = 0; row < sorted.rowCount(); ++row)
        sortedNames << sorted.index(row, 0).data().toString();
    EXPECT_EQ(sortedNames, (QStringList{"Item 1", "Item 12", "Nine"}));
    EXPECT_EQ(ArchiveObjectModel::indexForObjectId(&sorted, ids[3]), sorted.index(0, 0));
}

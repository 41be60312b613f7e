// The tag model over a real project, followed through scripted commits with Qt's model tester
// (fatal) watching every signal: roles and flags, where new rows go, which rows a rename
// announces, one removal for a set with its tags, one move for a tag brought to the front and a
// layout change for any other reorder, sets that arrive after their tags, bad tag lists, the
// cache's row bounds, and the engine's member with the tag simulation behind it.
#include "tag_models_test.h"

#include "models/tag_set_simulation_proxy_model.h"

#include "model/custom_tag_set.h"
#include "model/emergency_tag_set.h"

#include <QSignalSpy>
#include <QStandardItemModel>

namespace {

using TagModelTest::TagModelsTest;

class TagModelCommitTest : public TagModelsTest
{
protected:
    // "Zone" with the tags A, B and C.
    void addZone()
    {
        commit([&] {
            zone = addSet<CustomTagSet>(QStringLiteral("Zone"), 1);
            for (const char* name : {"A", "B", "C"})
                tags.push_back(addTag(zone, QString::fromLatin1(name), tags.size() + 1)->id);
        });
    }
    QModelIndex zoneIndex() const { return model->indexForTagSet(static_cast<int>(zone)); }
    void reorder(const std::vector<std::uint32_t>& order)
    {
        commit([&] { Archive::editObject<TagSet>(zone)->setTagIds(order); });
    }

    std::uint32_t zone = Archive::INVALID_OBJECT;
    std::vector<std::uint32_t> tags;
};

TEST_F(TagModelCommitTest, EmptyProjectHasNoRowsAndNoMappings)
{
    model->clear();
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_FALSE(model->indexForTag(3).isValid());
    EXPECT_FALSE(model->indexForTagSet(3).isValid());
    EXPECT_FALSE(model->indexForTag(-1).isValid());
    EXPECT_EQ(model->tagIdsOfSet(3), nullptr);
}

TEST_F(TagModelCommitTest, RowsCarryKindIdAndFlags)
{
    addZone();
    const QModelIndex set = zoneIndex();
    ASSERT_TRUE(set.isValid());
    EXPECT_EQ(set.data().toString(), QStringLiteral("Zone"));
    EXPECT_EQ(set.data(TagModel::ArrayIdRole), QVariant(46u));
    EXPECT_EQ(set.data(TagModel::ObjectIdRole), QVariant(static_cast<unsigned>(zone)));
    EXPECT_FALSE(model->flags(set).testFlag(Qt::ItemNeverHasChildren));
    ASSERT_EQ(model->rowCount(set), 3);
    for (int row = 0; row < 3; ++row) {
        const QModelIndex tag = model->index(row, 0, set);
        EXPECT_EQ(tag.data(TagModel::ArrayIdRole), QVariant(47u));
        EXPECT_EQ(tag.data(TagModel::ObjectIdRole), QVariant(static_cast<unsigned>(tags[row])));
        EXPECT_EQ(tag.data(TagModel::ObjectIdRole).userType(), QMetaType::UInt);
        EXPECT_TRUE(model->flags(tag).testFlag(Qt::ItemNeverHasChildren));
        EXPECT_EQ(tag.parent(), set);
        EXPECT_EQ(model->indexForTag(static_cast<int>(tags[row])), tag);
    }
    EXPECT_EQ(texts(*model, set), QStringList({"A", "B", "C"}));
    EXPECT_FALSE(set.data(Qt::ToolTipRole).isValid());
}

TEST_F(TagModelCommitTest, NewSetAppendsAtTheEndWhateverItsName)
{
    addZone();
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    commit([&] { addSet<CustomTagSet>(QStringLiteral("Aaa"), 9); });
    ASSERT_EQ(inserted.count(), 1);
    const int last = model->rowCount() - 1;
    EXPECT_EQ(inserted[0][1].toInt(), last);
    EXPECT_EQ(model->index(last, 0).data().toString(), QStringLiteral("Aaa"));
}

TEST_F(TagModelCommitTest, RenamesAnnounceOnlyTheirRow)
{
    addZone();
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    commit([&] { Archive::editObject<TagSet>(zone)->setUserName(QStringLiteral("Hall")); });
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex(), zoneIndex());
    EXPECT_EQ(changed[0][1].toModelIndex(), zoneIndex());
    EXPECT_EQ(zoneIndex().data().toString(), QStringLiteral("Hall"));

    changed.clear();
    commit([&] { renameTag(tags[1], QStringLiteral("Busy")); });
    ASSERT_EQ(changed.count(), 1);
    const QModelIndex tag = model->index(1, 0, zoneIndex());
    EXPECT_EQ(changed[0][0].toModelIndex(), tag);
    EXPECT_EQ(changed[0][1].toModelIndex(), tag);
    EXPECT_EQ(tag.data().toString(), QStringLiteral("Busy"));
}

TEST_F(TagModelCommitTest, TagWhoseSetHasNoRowChangesNothing)
{
    addZone();
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    commit([&] {
        auto tag = Archive::ObjectPtr<Tag>::create();
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(TagModelTest::tagArray, id, tag);
        UsageTracker::addTag(*tag, 450);
    });
    EXPECT_EQ(inserted.count(), 0);
}

TEST_F(TagModelCommitTest, RemovingASetIsOneRemovalWithoutTagSignals)
{
    addZone();
    const int rowsBefore = model->rowCount();
    QSignalSpy removing(model, &QAbstractItemModel::rowsAboutToBeRemoved);
    commit([&] {
        for (const std::uint32_t tag : tags)
            removeTag(zone, tag);
        const auto set = Archive::ConstObjectPtr<TagSet>::findCurrent(zone);
        UsageTracker::removeTagSet(*set);
        Archive::removeObject(TagModelTest::tagSetArray, set);
    });
    ASSERT_EQ(removing.count(), 1);
    EXPECT_FALSE(removing[0][0].toModelIndex().isValid());
    EXPECT_EQ(model->rowCount(), rowsBefore - 1);
    EXPECT_FALSE(zoneIndex().isValid());
    EXPECT_EQ(model->tagIdsOfSet(static_cast<int>(zone)), nullptr);
}

TEST_F(TagModelCommitTest, RemovingATagRemovesItsRowOnly)
{
    addZone();
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    commit([&] { removeTag(zone, tags[1]); });
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][0].toModelIndex(), zoneIndex());
    EXPECT_EQ(removed[0][1].toInt(), 1);
    EXPECT_EQ(texts(*model, zoneIndex()), QStringList({"A", "C"}));
}

TEST_F(TagModelCommitTest, ThirdTagBroughtToTheFrontIsOneMove)
{
    addZone();
    QSignalSpy moved(model, &QAbstractItemModel::rowsMoved);
    QSignalSpy layout(model, &QAbstractItemModel::layoutChanged);
    reorder({tags[2], tags[0], tags[1]});
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved[0][1].toInt(), 2);
    EXPECT_EQ(moved[0][2].toInt(), 2);
    EXPECT_EQ(moved[0][4].toInt(), 0);
    EXPECT_EQ(layout.count(), 0);
    EXPECT_EQ(texts(*model, zoneIndex()), QStringList({"C", "A", "B"}));
}

TEST_F(TagModelCommitTest, OtherReordersAreALayoutChangeThatKeepsPersistentRows)
{
    qRegisterMetaType<QList<QPersistentModelIndex>>();
    qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
    addZone();
    QSignalSpy moved(model, &QAbstractItemModel::rowsMoved);
    QSignalSpy layout(model, &QAbstractItemModel::layoutChanged);
    const QPersistentModelIndex c(model->index(2, 0, zoneIndex()));
    // The first tag stays first.
    reorder({tags[0], tags[2], tags[1]});
    EXPECT_EQ(moved.count(), 0);
    ASSERT_EQ(layout.count(), 1);
    EXPECT_EQ(texts(*model, zoneIndex()), QStringList({"A", "C", "B"}));
    EXPECT_EQ(c.row(), 1);
    EXPECT_EQ(c.data().toString(), QStringLiteral("C"));
    // A new first tag, but not as one move to the front.
    reorder({tags[2], tags[1], tags[0]});
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(layout.count(), 2);
    EXPECT_EQ(texts(*model, zoneIndex()), QStringList({"C", "B", "A"}));
    EXPECT_EQ(c.row(), 0);
}

TEST_F(TagModelCommitTest, SetsTakeTheirTagsInEitherDeliveryOrder)
{
    for (const bool tagsFirst : {false, true}) {
        std::uint32_t set = Archive::INVALID_OBJECT;
        commit(
            [&] {
                set = addSet<CustomTagSet>(QStringLiteral("Late"), 5);
                addTag(set, QStringLiteral("One"), 1);
                addTag(set, QStringLiteral("Two"), 2);
            },
            tagsFirst);
        const QModelIndex index = model->indexForTagSet(static_cast<int>(set));
        EXPECT_EQ(texts(*model, index), QStringList({"One", "Two"})) << tagsFirst;
    }
}

TEST_F(TagModelCommitTest, ClearThenReloadRebuildsEverything)
{
    addZone();
    const int rows = model->rowCount();
    model->clear();
    EXPECT_EQ(model->rowCount(), 0);
    model->reload();
    EXPECT_EQ(model->rowCount(), rows);
    EXPECT_EQ(texts(*model, zoneIndex()), QStringList({"A", "B", "C"}));
    // A second reload does not duplicate.
    model->reload();
    EXPECT_EQ(model->rowCount(), rows);
}

TEST_F(TagModelCommitTest, BadTagListsGiveNoRowsOutOfRange)
{
    addZone();
    // Missing tags, a tag listed twice, ids at and beyond the tag array's size.
    reorder({tags[0], 700, tags[1], tags[0], 800, 900, tags[2]});
    model->reload();
    EXPECT_EQ(texts(*model, zoneIndex()), QStringList({"A", "B", "C"}));
    EXPECT_FALSE(model->indexForTag(900).isValid());

    QStandardItemModel foreign(2, 1);
    EXPECT_FALSE(model->data(foreign.index(0, 0)).isValid());
    EXPECT_FALSE(model->parent(foreign.index(0, 0)).isValid());
    EXPECT_EQ(model->flags(foreign.index(0, 0)) & Qt::ItemNeverHasChildren, Qt::NoItemFlags);
}

// Every tag row names its own set as parent while tags come and go, a set goes and the model
// is rebuilt; a tag listed by another set after it was taken from its first one goes with it.
TEST_F(TagModelCommitTest, EachTagRowKeepsItsSetAsParentThroughEdits)
{
    addZone();
    std::uint32_t hall = Archive::INVALID_OBJECT;
    std::vector<std::uint32_t> hallTags;
    commit([&] {
        hall = addSet<CustomTagSet>(QStringLiteral("Hall"), 2);
        for (const char* name : {"D", "E"})
            hallTags.push_back(addTag(hall, QString::fromLatin1(name), hallTags.size() + 10)->id);
    });
    const auto hallIndex = [&] { return model->indexForTagSet(static_cast<int>(hall)); };
    const auto expectParents = [&](const QModelIndex& set, const QStringList& names) {
        ASSERT_TRUE(set.isValid());
        EXPECT_EQ(texts(*model, set), names);
        for (int row = 0; row < model->rowCount(set); ++row) {
            const QModelIndex tag = model->index(row, 0, set);
            EXPECT_EQ(model->parent(tag), set) << row;
            EXPECT_EQ(model->indexForTag(static_cast<int>(TagModel::rowObjectId(tag))), tag);
        }
    };
    commit([&] { removeTag(zone, tags[1]); });
    commit([&] { addTag(hall, QStringLiteral("F"), 12); });
    reorder({tags[2], tags[0]});
    expectParents(zoneIndex(), {"C", "A"});
    expectParents(hallIndex(), {"D", "E", "F"});

    // Tag A leaves the zone's list for the hall's: its row moves with it.
    commit([&] {
        Archive::editObject<TagSet>(zone)->removeTag(tags[0]);
        UsageTracker::removeTag(*Archive::ConstObjectPtr<Tag>::findCurrent(tags[0]));
        Archive::editObject<TagSet>(hall)->insertTag(tags[0], -1);
        UsageTracker::addTag(*Archive::ConstObjectPtr<Tag>::findCurrent(tags[0]), hall);
    });
    model->reload();
    expectParents(zoneIndex(), {"C"});
    expectParents(hallIndex(), {"D", "E", "F", "A"});

    commit([&] {
        UsageTracker::removeTagSet(*Archive::ConstObjectPtr<TagSet>::findCurrent(hall));
        Archive::removeObject(TagModelTest::tagSetArray,
                              Archive::ConstObjectPtr<TagSet>::findCurrent(hall));
    });
    EXPECT_FALSE(hallIndex().isValid());
    EXPECT_FALSE(model->indexForTag(static_cast<int>(hallTags[0])).isValid());
    expectParents(zoneIndex(), {"C"});
    model->reload();
    expectParents(zoneIndex(), {"C"});
}

// The cache's removal bounds: only 0 <= first <= last < size removes and announces.
TEST(TagObjectCacheTest, RemovalOutsideTheRowsIsIgnored)
{
    struct Case
    {
        int first;
        int last;
        int removed;
    };
    const Case cases[] = {{0, 2, 0}, {1, 0, 0}, {-1, 0, 0}, {2, 1, 0}, {1, 1, 1}, {0, 1, 2}};
    for (const Case& c : cases) {
        Archive::ObjectCache<Tag, TagModel::TagEntry> cache;
        TagModel::TagCache::Entries entries;
        for (Archive::ObjectId id : {4u, 9u}) {
            auto tag = Archive::ObjectPtr<Tag>::create();
            tag->id = id;
            entries.push_back(std::make_unique<TagModel::TagEntry>(
                QString::number(id), Archive::ConstObjectPtr<Tag>(tag), 1));
        }
        cache.append(std::move(entries));
        QSignalSpy removing(&cache.notifier(), &Archive::ObjectCacheSignals::rowsAboutToBeRemoved);
        cache.removeRows(c.first, c.last);
        EXPECT_EQ(cache.size(), 2 - c.removed) << c.first << "," << c.last;
        EXPECT_EQ(removing.count(), c.removed > 0 ? 1 : 0) << c.first << "," << c.last;
    }
}

TEST(TagObjectCacheTest, BitsetRemovalIsOneRemovalPerRun)
{
    Archive::ObjectCache<Tag, TagModel::TagEntry> cache;
    TagModel::TagCache::Entries entries;
    for (Archive::ObjectId id = 1; id <= 6; ++id) {
        auto tag = Archive::ObjectPtr<Tag>::create();
        tag->id = id;
        entries.push_back(std::make_unique<TagModel::TagEntry>(
            QString::number(id), Archive::ConstObjectPtr<Tag>(tag), 1));
    }
    cache.append(std::move(entries));
    QSignalSpy removing(&cache.notifier(), &Archive::ObjectCacheSignals::rowsAboutToBeRemoved);
    bitvector rows(6);
    rows.set(1);
    rows.set(2);
    rows.set(4);
    cache.removeRows(rows);
    ASSERT_EQ(removing.count(), 2);
    EXPECT_EQ(removing[0][0].toInt(), 1);
    EXPECT_EQ(removing[0][1].toInt(), 2);
    EXPECT_EQ(removing[1][0].toInt(), 2);
    EXPECT_EQ(cache.size(), 3);
    EXPECT_EQ(cache.rowOf(6), 2);
    EXPECT_EQ(cache.rowOf(2), -1);
}

TEST_F(TagModelCommitTest, EngineSimulationListsEnabledSetsAndEmptiesOnClose)
{
    addZone();
    std::uint32_t off = Archive::INVALID_OBJECT;
    commit([&] {
        off = addSet<EmergencyTagSet>(QStringLiteral("Off"), 2);
        addTag(off, QStringLiteral("Normal"), 1);
        Archive::editObject<TagSet>(off)->setEnabled(false);
    });
    TagSetSimulationProxyModel* simulation = engineTagSetSimulationProxyModel(*engine);
    ASSERT_NE(simulation, nullptr);
    const auto simulated = [&] {
        QStringList names = texts(*simulation);
        names.sort();
        return names;
    };
    const auto enabledSets = [&] {
        QStringList names;
        for (int row = 0; row < model->rowCount(); ++row) {
            const auto set =
                Archive::ConstObjectPtr<TagSet>::find(TagModel::rowObjectId(model->index(row, 0)));
            if (set->isEnabled())
                names << model->index(row, 0).data().toString();
        }
        names.sort();
        return names;
    };
    EXPECT_EQ(simulated(), enabledSets());
    EXPECT_TRUE(simulated().contains(QStringLiteral("Zone")));
    EXPECT_FALSE(simulated().contains(QStringLiteral("Off")));
    for (int row = 0; row < simulation->rowCount(); ++row) {
        const QModelIndex set = simulation->index(row, 0);
        if (set.data().toString() == QStringLiteral("Zone"))
            EXPECT_EQ(texts(*simulation, set), QStringList({"A", "B", "C"}));
    }

    deactivate();
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_EQ(simulation->rowCount(), 0);
    activate();
    EXPECT_EQ(simulated(), enabledSets());
    EXPECT_TRUE(simulated().contains(QStringLiteral("Zone")));
}

} // namespace

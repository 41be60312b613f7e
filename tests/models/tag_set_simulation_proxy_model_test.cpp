// The active tags laid over a tree of tag sets and tags: role 512 only on tag rows and only for
// ids inside the active set, one announcement per set with tags on every event (also an
// unchanged one), a source that cannot be replaced from outside, and the engine's member that
// takes the events it forwards.
#include <QColor>

#include "item_model_engine_test.h"

#include "models/tag_set_simulation_proxy_model.h"

#include "components/lx_engine/playback/active_tags_change_event.h"

#include <QSignalSpy>
#include <QStandardItemModel>

namespace {

using Tags = PlaybackAPI::ActiveTagsChangeEvent::Tags;

class TagSimulationProxyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set 3 holds tags 3 and 7, set 4 none, set 5 tag 900 (beyond the active set's bits).
        const std::pair<unsigned, std::vector<unsigned>> sets[] = {
            {3, {3, 7}}, {4, {}}, {5, {900}}};
        for (const auto& [set, tags] : sets) {
            auto* row = new QStandardItem(QStringLiteral("Set %1").arg(set));
            row->setData(set, TagSetSimulationProxyModel::idRole);
            for (const unsigned tag : tags) {
                auto* child = new QStandardItem(QStringLiteral("Tag %1").arg(tag));
                child->setData(tag, TagSetSimulationProxyModel::idRole);
                row->appendRow(child);
            }
            source.appendRow(row);
        }
        proxy.attachSource(&source);
    }

    static PlaybackAPI::ActiveTagsChangeEvent eventWith(std::initializer_list<unsigned> ids)
    {
        Tags active(800);
        for (const unsigned id : ids)
            active.set(id);
        return PlaybackAPI::ActiveTagsChangeEvent(active, Tags(800));
    }
    bool activeAt(int set, int tag) const
    {
        const QModelIndex parent = proxy.index(set, 0);
        const QModelIndex index = tag < 0 ? parent : proxy.index(tag, 0, parent);
        return index.data(TagSetSimulationProxyModel::activeRole).toBool();
    }

    QStandardItemModel source;
    TagSetSimulationProxyModel proxy;
};

TEST_F(TagSimulationProxyTest, OnlyTagRowsInsideTheSetAreActive)
{
    proxy.onActiveTagsChanged(eventWith({3, 7, 5}));
    EXPECT_TRUE(activeAt(0, 0));
    EXPECT_TRUE(activeAt(0, 1));
    // The set rows' own ids are active tag ids too, but sets are not tags.
    EXPECT_FALSE(activeAt(0, -1));
    EXPECT_FALSE(activeAt(2, -1));
    EXPECT_FALSE(activeAt(2, 0));
    EXPECT_EQ(proxy.index(0, 0).data().toString(), QStringLiteral("Set 3"));
    EXPECT_FALSE(proxy.data(QModelIndex(), TagSetSimulationProxyModel::activeRole).toBool());

    proxy.clearActiveTags();
    EXPECT_FALSE(activeAt(0, 0));
    EXPECT_EQ(proxy.activeTags().size(), 800u);
}

TEST_F(TagSimulationProxyTest, EveryEventAnnouncesTheTagsOfEachSetWithTags)
{
    QSignalSpy changed(&proxy, &QAbstractItemModel::dataChanged);
    for (int round = 0; round < 2; ++round) {
        changed.clear();
        proxy.onActiveTagsChanged(eventWith({7}));
        ASSERT_EQ(changed.count(), 2) << round;
        const QModelIndex first = proxy.index(0, 0);
        EXPECT_EQ(changed[0][0].toModelIndex(), proxy.index(0, 0, first));
        EXPECT_EQ(changed[0][1].toModelIndex(), proxy.index(1, 0, first));
        EXPECT_EQ(changed[0][2].value<QVector<int>>(), QVector<int>{512});
        EXPECT_EQ(changed[1][0].toModelIndex().parent(), proxy.index(2, 0));
    }
}

TEST_F(TagSimulationProxyTest, SourceIsNotReplacedFromOutside)
{
    QStandardItemModel other;
    proxy.setSourceModel(&other);
    EXPECT_EQ(proxy.sourceModel(), &source);
    EXPECT_EQ(proxy.rowCount(), 3);
}

class TagSimulationMemberTest : public ItemModelTest::ItemModelEngineTest
{
};

TEST_F(TagSimulationMemberTest, EngineForwardsTheActiveTagsAndHasNoRowsWithoutTagModels)
{
    activate();
    TagSetSimulationProxyModel* proxy = engineTagSetSimulationProxyModel(*engine);
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->rowCount(), 0);
    Tags active(800);
    active.set(12);
    PlaybackAPI::ActiveTagsChangeEvent event(active, Tags(800));
    engine->onActiveTagsChange(&event);
    EXPECT_TRUE(proxy->activeTags().test(12));
    deactivate();
    EXPECT_FALSE(proxy->activeTags().any());
}

} // namespace

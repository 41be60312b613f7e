#include "components/lx_engine/playback/id_slot_table.h"
#include "components/lx_engine/playback/playback_engine.h"

#include "model/programming/crossfade_path.h"
#include "model/programming/dimmer_curve.h"
#include "model/programming/fx_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Counts its live instances.
struct Tracked
{
    Tracked(int id, int& live) : id(id), live(live) { ++live; }
    ~Tracked() { --live; }
    int id;
    int& live;
};

std::vector<int> denseIds(const IdSlotTable<Tracked, 8>& table)
{
    std::vector<int> ids;
    table.forEach([&](Tracked& t) { ids.push_back(t.id); });
    return ids;
}

TEST(IdSlotTableTest, ReplacingASlotDestroysTheOldObjectInItsPlace)
{
    int live = 0;
    {
        IdSlotTable<Tracked, 8> table;
        table.set(5, std::make_unique<Tracked>(5, live));
        table.set(2, std::make_unique<Tracked>(2, live));
        table.set(7, std::make_unique<Tracked>(7, live));
        EXPECT_EQ(denseIds(table), (std::vector<int>{5, 2, 7}));
        table.set(2, std::make_unique<Tracked>(20, live));
        EXPECT_EQ(live, 3);
        EXPECT_EQ(denseIds(table), (std::vector<int>{5, 20, 7}));
        EXPECT_EQ(table.at(2)->id, 20);
        EXPECT_TRUE(table.remove(5));
        EXPECT_FALSE(table.remove(5));
        EXPECT_EQ(live, 2);
        EXPECT_EQ(denseIds(table), (std::vector<int>{20, 7}));
    }
    EXPECT_EQ(live, 0);
}

// Sorting stored objects by rank gives the dense order, after replacements in place, removals
// and objects taken out and put back; every change counts, and a taken object has no rank.
TEST(IdSlotTableTest, RanksOrderObjectsAsTheDenseListDoes)
{
    int live = 0;
    IdSlotTable<Tracked, 8> table;
    const auto rankedIds = [&table] {
        std::vector<std::pair<std::uint64_t, int>> ranked;
        for (std::int64_t index = 0; index < 8; ++index) {
            if (const Tracked* object = table.at(index))
                ranked.emplace_back(*table.rankOf(object), object->id);
        }
        std::sort(ranked.begin(), ranked.end());
        std::vector<int> ids;
        for (const auto& entry : ranked)
            ids.push_back(entry.second);
        return ids;
    };
    std::uint64_t changes = table.generation();
    const auto changed = [&table, &changes] {
        const bool counted = table.generation() != changes;
        changes = table.generation();
        return counted;
    };
    for (const int id : {6, 1, 4, 3})
        table.set(id, std::make_unique<Tracked>(id, live));
    EXPECT_TRUE(changed());
    table.set(1, std::make_unique<Tracked>(10, live));
    EXPECT_TRUE(changed());
    table.remove(4);
    EXPECT_TRUE(changed());
    std::unique_ptr<Tracked> taken = table.take(6);
    EXPECT_TRUE(changed());
    EXPECT_FALSE(table.rankOf(taken.get()).has_value());
    EXPECT_EQ(rankedIds(), denseIds(table));
    table.set(6, std::move(taken));
    EXPECT_EQ(denseIds(table), (std::vector<int>{10, 3, 6}));
    EXPECT_EQ(rankedIds(), denseIds(table));
    table.clear();
    EXPECT_TRUE(changed());
    EXPECT_EQ(live, 0);
}

TEST(IdSlotTableTest, IndexesOutsideTheTableFindNothing)
{
    int live = 0;
    IdSlotTable<Tracked, 8> table;
    for (std::int64_t index : {-1LL, 8LL, 9LL, 0x7fffffffLL, -0x80000000LL}) {
        EXPECT_EQ(table.set(index, std::make_unique<Tracked>(1, live)), nullptr) << index;
        EXPECT_EQ(table.at(index), nullptr) << index;
        EXPECT_FALSE(table.remove(index)) << index;
    }
    EXPECT_EQ(live, 0);
    EXPECT_EQ(table.at(3), nullptr);
    EXPECT_TRUE(table.empty());
}

TEST(EngineObjectTablesTest, EmptySlotsAndIndexesBeyondTheBoundGiveNull)
{
    PlaybackEngine engine;
    auto path = std::make_shared<CrossfadePath>();
    engine.setCrossfadePath(3, Archive::ConstObjectPtr<CrossfadePath>(path));
    EXPECT_EQ(engine.crossfadePath(3), path.get());
    EXPECT_EQ(engine.crossfadePath(4), nullptr);
    EXPECT_EQ(engine.crossfadePath(Pendax::MAX_CROSSFADEPATH_OBJECTS), nullptr);
    EXPECT_EQ(engine.crossfadePath(Pendax::MAX_CROSSFADEPATH_OBJECTS), nullptr);
    EXPECT_EQ(engine.dimmerCurve(0), nullptr);
    EXPECT_EQ(engine.dimmerCurve(Pendax::MAX_DIMMERCURVE_OBJECTS), nullptr);
    EXPECT_EQ(engine.fxTable(31), nullptr);
    EXPECT_EQ(engine.fxTable(1000), nullptr);
    // Beyond the bound a set is ignored.
    engine.setFxTable(32, Archive::ConstObjectPtr<FxTable>(std::make_shared<FxTable>()));
    EXPECT_EQ(engine.fxTable(32), nullptr);
}

} // namespace

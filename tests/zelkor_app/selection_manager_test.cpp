#include "zelkor_core/app/selection_manager.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

constexpr Archive::ArrayId fixtures = 3;
constexpr Archive::ArrayId groups = 5;
constexpr Archive::ObjectId none = Archive::INVALID_OBJECT;

bitvector idsOf(std::size_t size, std::initializer_list<std::size_t> ids)
{
    bitvector bits(size);
    for (std::size_t id : ids)
        bits.set(id);
    return bits;
}

std::vector<std::size_t> idsIn(const IdChangeSet& set, Archive::ArrayId arrayId)
{
    std::vector<std::size_t> ids;
    set.forArray(arrayId, [&](const bitvector& bits) {
        for (std::size_t id : Zelkor::setBitIds(bits))
            ids.push_back(id);
    });
    return ids;
}

using SelectionIds = std::vector<std::size_t>;

class RecordingManager : public SelectionManager
{
public:
    using SelectionManager::SelectionManager;
    QStringList calls;

protected:
    void beginChangesHook() override { calls << "begin"; }
    void endChangesHook() override { calls << "end"; }
    void aboutToEmitChanges(const IdChangeSet& deselected, const IdChangeSet& selected) override
    {
        calls
            << QString("about %1 %2").arg(deselected.arrays().size()).arg(selected.arrays().size());
    }
};

class SelectionManagerTest : public ::testing::Test
{
protected:
    SelectionManagerTest()
        : manager({{fixtures, 100}, {groups, 10}, {groups, 20}}),
          spy(&manager, &SelectionManager::selectionChanged)
    {
    }

    IdChangeSet deselectedAt(int i) const { return spy[i][0].value<IdChangeSet>(); }
    IdChangeSet selectedAt(int i) const { return spy[i][1].value<IdChangeSet>(); }

    RecordingManager manager;
    QSignalSpy spy;
};

} // namespace

TEST_F(SelectionManagerTest, ConstructionSizesEachArray)
{
    EXPECT_EQ(manager.selection(fixtures).size(), 100u);
    EXPECT_EQ(manager.selection(groups).size(), 20u);
    EXPECT_EQ(manager.selection(9).size(), 0u);
    EXPECT_FALSE(manager.isSelected(fixtures, none));
}

TEST_F(SelectionManagerTest, SelectReportsOnceAndIsSelected)
{
    manager.select(fixtures, 4, SelectionManager::Select);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_TRUE(deselectedAt(0).isEmpty());
    EXPECT_EQ(idsIn(selectedAt(0), fixtures), SelectionIds{4});
    EXPECT_TRUE(manager.isSelected(fixtures, 4));
    EXPECT_TRUE(manager.isSelected(fixtures, none));
    EXPECT_FALSE(manager.isSelected(groups, none));
    // Selecting it again changes nothing.
    manager.select(fixtures, 4, SelectionManager::Select);
    EXPECT_EQ(spy.count(), 1);
    manager.select(fixtures, 4, SelectionManager::Deselect);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(idsIn(deselectedAt(1), fixtures), SelectionIds{4});
    EXPECT_FALSE(selectedAt(1).contains(fixtures));
}

TEST_F(SelectionManagerTest, SelectThenDeselectInOneBatchReportsNothing)
{
    manager.lock();
    manager.select(fixtures, 4, SelectionManager::Select);
    manager.select(fixtures, 4, SelectionManager::Deselect);
    EXPECT_EQ(spy.count(), 0);
    manager.unlock();
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(manager.calls, (QStringList{"begin", "end", "about 0 0"}));
}

TEST_F(SelectionManagerTest, BatchReportsEverythingAtTheLastUnlock)
{
    manager.lock();
    manager.lock();
    manager.select(fixtures, 1, SelectionManager::Select);
    manager.select(groups, 2, SelectionManager::Select);
    manager.unlock();
    EXPECT_EQ(spy.count(), 0);
    manager.select(fixtures, 7, SelectionManager::Select);
    manager.unlock();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(idsIn(selectedAt(0), fixtures), (SelectionIds{1, 7}));
    EXPECT_EQ(idsIn(selectedAt(0), groups), SelectionIds{2});
    EXPECT_EQ(manager.calls, (QStringList{"begin", "end", "about 0 2"}));
}

TEST_F(SelectionManagerTest, ManyIdRequestsReportSetsSizedToTheirHighestId)
{
    std::size_t selectedSize = 0;
    std::size_t deselectedSize = 0;
    const auto sizes = [&](int call) {
        selectedAt(call).forArray(fixtures,
                                  [&](const bitvector& bits) { selectedSize = bits.size(); });
        deselectedAt(call).forArray(fixtures,
                                    [&](const bitvector& bits) { deselectedSize = bits.size(); });
    };
    manager.select(fixtures, idsOf(100, {3, 70}), SelectionManager::Select);
    ASSERT_EQ(spy.count(), 1);
    sizes(0);
    EXPECT_EQ(selectedSize, 71u);
    manager.select(fixtures, idsOf(100, {70}), SelectionManager::Deselect);
    ASSERT_EQ(spy.count(), 2);
    sizes(1);
    EXPECT_EQ(deselectedSize, 71u);
    manager.select(fixtures, idsOf(100, {70}), SelectionManager::Select);
    // In one batch the pending set keeps the larger size of the single-id select before it.
    manager.lock();
    manager.select(fixtures, 90, SelectionManager::Select);
    manager.select(fixtures, idsOf(100, {5, 20}), SelectionManager::Select);
    manager.select(fixtures, idsOf(100, {3, 40}), SelectionManager::Deselect);
    manager.unlock();
    ASSERT_EQ(spy.count(), 4);
    sizes(3);
    EXPECT_EQ(idsIn(selectedAt(3), fixtures), (SelectionIds{5, 20, 90}));
    EXPECT_EQ(selectedSize, 91u);
    // Both sets of an array that reports ids both ways take the larger size.
    EXPECT_EQ(idsIn(deselectedAt(3), fixtures), SelectionIds{3});
    EXPECT_EQ(deselectedSize, 91u);
    EXPECT_EQ(manager.selection(fixtures), idsOf(100, {5, 20, 70, 90}));
    // A smaller pending set grows to the highest id the many-id request adds.
    manager.lock();
    manager.select(fixtures, 1, SelectionManager::Select);
    manager.select(fixtures, idsOf(100, {2, 50}), SelectionManager::Select);
    manager.unlock();
    ASSERT_EQ(spy.count(), 5);
    sizes(4);
    EXPECT_EQ(idsIn(selectedAt(4), fixtures), (SelectionIds{1, 2, 50}));
    EXPECT_EQ(selectedSize, 51u);
}

TEST_F(SelectionManagerTest, ClearAndSelect)
{
    manager.select(fixtures, 4, SelectionManager::Select);
    spy.clear();
    // Of the only selected id: nothing.
    manager.select(fixtures, 4, SelectionManager::ClearAndSelect);
    EXPECT_EQ(spy.count(), 0);
    // Of another id: the old one deselected, the new one selected.
    manager.select(fixtures, 6, SelectionManager::ClearAndSelect);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(idsIn(deselectedAt(0), fixtures), SelectionIds{4});
    EXPECT_EQ(idsIn(selectedAt(0), fixtures), SelectionIds{6});
    // Of an id selected with others: only the others are deselected.
    manager.select(fixtures, 8, SelectionManager::Select);
    manager.select(fixtures, 9, SelectionManager::Select);
    spy.clear();
    manager.select(fixtures, 8, SelectionManager::ClearAndSelect);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(idsIn(deselectedAt(0), fixtures), (SelectionIds{6, 9}));
    EXPECT_FALSE(selectedAt(0).contains(fixtures));
    EXPECT_EQ(manager.selection(fixtures), idsOf(100, {8}));
}

TEST_F(SelectionManagerTest, ManyIdsWithSelectAndDeselectToggle)
{
    manager.select(fixtures, idsOf(100, {1, 2}), SelectionManager::Select);
    spy.clear();
    manager.select(fixtures, idsOf(100, {2, 3}),
                   SelectionManager::Select | SelectionManager::Deselect);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(idsIn(deselectedAt(0), fixtures), SelectionIds{2});
    EXPECT_EQ(idsIn(selectedAt(0), fixtures), SelectionIds{3});
    EXPECT_EQ(manager.selection(fixtures), idsOf(100, {1, 3}));
    // The single-id form with the same flags only selects.
    manager.select(fixtures, 1, SelectionManager::Select | SelectionManager::Deselect);
    EXPECT_TRUE(manager.isSelected(fixtures, 1));
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(SelectionManagerTest, ManyIdsEdgeCases)
{
    manager.select(fixtures, 5, SelectionManager::Select);
    spy.clear();
    // An empty-sized set does nothing, even with Clear.
    manager.select(fixtures, bitvector(), SelectionManager::ClearAndSelect);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(manager.isSelected(fixtures, 5));
    // A sized set without ids and Clear clears and reports.
    manager.select(fixtures, bitvector(3), SelectionManager::ClearAndSelect);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(idsIn(deselectedAt(0), fixtures), SelectionIds{5});
    // Deselect of ids that are not selected reports nothing.
    manager.select(fixtures, idsOf(10, {1}), SelectionManager::Deselect);
    manager.select(none, idsOf(10, {1}), SelectionManager::Select);
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(SelectionManagerTest, IdsOutsideTheCapacitiesAreIgnored)
{
    manager.select(fixtures, 100, SelectionManager::Select);
    manager.select(fixtures, none, SelectionManager::Select);
    manager.select(none, 1, SelectionManager::Select);
    manager.select(9, 1, SelectionManager::Select);
    manager.select(9, idsOf(4, {1}), SelectionManager::Select);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_FALSE(manager.isSelected(fixtures, 100));
    EXPECT_FALSE(manager.isSelected(fixtures, 5000000));
    EXPECT_FALSE(manager.isSelected(9, 1));
    // SelectionIds beyond the capacity in a many-id request are left out; the rest is selected.
    manager.select(groups, idsOf(64, {3, 19, 20, 63}), SelectionManager::Select);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(idsIn(selectedAt(0), groups), (SelectionIds{3, 19}));
    EXPECT_EQ(manager.selection(groups).size(), 20u);
}

TEST_F(SelectionManagerTest, ClearSelection)
{
    manager.select(fixtures, 1, SelectionManager::Select);
    manager.select(groups, 2, SelectionManager::Select);
    spy.clear();
    manager.clearSelection(groups);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(idsIn(deselectedAt(0), groups), SelectionIds{2});
    EXPECT_FALSE(deselectedAt(0).contains(fixtures));
    manager.select(groups, 3, SelectionManager::Select);
    spy.clear();
    manager.clearSelection(none);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(idsIn(deselectedAt(0), fixtures), SelectionIds{1});
    EXPECT_EQ(idsIn(deselectedAt(0), groups), SelectionIds{3});
    EXPECT_FALSE(manager.isSelected(fixtures, none));
    // Clearing an empty selection has nothing to report.
    manager.clearSelection(none);
    EXPECT_EQ(spy.count(), 1);
}

namespace {

QStringList* warnings = nullptr;

void captureWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (warnings && type == QtWarningMsg)
        warnings->append(message);
}

} // namespace

TEST_F(SelectionManagerTest, UnbalancedUnlockOnlyWarns)
{
    QStringList written;
    warnings = &written;
    const QtMessageHandler previous = qInstallMessageHandler(captureWarning);
    manager.unlock();
    qInstallMessageHandler(previous);
    warnings = nullptr;
    EXPECT_EQ(written, QStringList{"Unbalanced locking of selection manager"});
    EXPECT_TRUE(manager.calls.isEmpty());
    manager.select(fixtures, 1, SelectionManager::Select);
    EXPECT_EQ(spy.count(), 1);
}

TEST(IdChangeSet, VisitorSeesWantedArraysAscending)
{
    class Recorder : public IdChangeSet::Visitor
    {
    public:
        bool wantsArray(Archive::ArrayId arrayId) override
        {
            asked.push_back(arrayId);
            return arrayId != 4;
        }
        void visitId(Archive::ArrayId arrayId, Archive::ObjectId objectId) override
        {
            visits.emplace_back(arrayId, objectId);
        }
        std::vector<Archive::ArrayId> asked;
        std::vector<std::pair<Archive::ArrayId, Archive::ObjectId>> visits;
    };
    const IdChangeSet set({{9, idsOf(8, {7, 1})}, {4, idsOf(3, {0})}, {2, bitvector(5)}});
    Recorder recorder;
    set.accept(recorder);
    EXPECT_EQ(recorder.asked, (std::vector<Archive::ArrayId>{2, 4, 9}));
    using Visit = std::pair<Archive::ArrayId, Archive::ObjectId>;
    EXPECT_EQ(recorder.visits, (std::vector<Visit>{{9, 1}, {9, 7}}));
    EXPECT_TRUE(set.contains(2));
    EXPECT_FALSE(set.contains(3));
    int calls = 0;
    set.forArray(3, [&](const bitvector&) { ++calls; });
    set.forArray(2, [&](const bitvector& bits) { calls += int(bits.size()); });
    EXPECT_EQ(calls, 5);
}

// The sorted slot vector: slot growth, lowest-free and explicit ids, refusals, erase, copies and
// the list's own failures.
#include "zelkor_core/containers/sortvector.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Ordered by a key of its own, so that list order and id order can differ.
class KeyedSlotElement : public sortvector_el
{
public:
    explicit KeyedSlotElement(int k) : key(k) {}
    bool less(const sortvector_el& other) const override
    {
        return key < static_cast<const KeyedSlotElement&>(other).key;
    }
    KeyedSlotElement* clone() const override { return new KeyedSlotElement(*this); }
    int key;
};

using Slots = sortvector<KeyedSlotElement>;

std::uint32_t insertKey(Slots& store, int key, std::uint32_t id = Slots::npos)
{
    auto element = std::make_unique<KeyedSlotElement>(key);
    return store.insert(element, id);
}

std::vector<int> keysInOrder(const Slots& store)
{
    std::vector<int> keys;
    store.forEach([&keys](const KeyedSlotElement& e) { keys.push_back(e.key); });
    return keys;
}

} // namespace

TEST(SortVector, GrowsBy256UpToTheMaximum)
{
    Slots store(256, 16384);
    EXPECT_EQ(store.slotCount(), 256u);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(insertKey(store, i), std::uint32_t(i));
    EXPECT_EQ(store.slotCount(), 256u);
    EXPECT_EQ(insertKey(store, 256), 256u);
    EXPECT_EQ(store.slotCount(), 512u);
    EXPECT_EQ(insertKey(store, 0, 1000), 1000u);
    EXPECT_EQ(store.slotCount(), 1024u);
    EXPECT_EQ(insertKey(store, 0, 16383), 16383u);
    EXPECT_EQ(store.slotCount(), 16384u);
    EXPECT_EQ(store.highestId(), 16383);
}

TEST(SortVector, RefusesTakenSlotsAndIdsPastTheMaximum)
{
    Slots store(256, 16384);
    ASSERT_EQ(insertKey(store, 1, 5), 5u);
    auto element = std::make_unique<KeyedSlotElement>(2);
    EXPECT_EQ(store.insert(element, 5), Slots::npos);
    EXPECT_TRUE(element) << "a refused element stays with the caller";
    EXPECT_EQ(store.insert(element, 16384), Slots::npos);
    EXPECT_TRUE(element);
    EXPECT_EQ(store.count(), 1u);
}

TEST(SortVector, FullVectorRefusesLowestFreeInsert)
{
    Slots store(2, 4);
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(insertKey(store, i), std::uint32_t(i));
    EXPECT_EQ(insertKey(store, 9), Slots::npos);
}

TEST(SortVector, LowestFreeSlotIsReusedAndEraseLowersTheHighestId)
{
    Slots store(256, 16384);
    for (int i = 0; i < 4; ++i)
        insertKey(store, i);
    store.erase(1);
    EXPECT_EQ(insertKey(store, 7), 1u);
    store.erase(3);
    EXPECT_EQ(store.highestId(), 2);
    store.erase(2);
    store.erase(1);
    store.erase(0);
    EXPECT_EQ(store.highestId(), -1);
    EXPECT_TRUE(store.empty());
}

TEST(SortVector, ListFollowsLessOrderAndEraseByIteratorAnswersTheNext)
{
    Slots store(256, 16384);
    insertKey(store, 30);
    insertKey(store, 10);
    insertKey(store, 20);
    EXPECT_EQ(keysInOrder(store), (std::vector<int>{10, 20, 30}));
    auto it = store.begin();
    it = store.erase(it);
    EXPECT_EQ(static_cast<KeyedSlotElement&>(*it).key, 20);
    EXPECT_EQ(store.count(), 2u);
}

TEST(SortVector, CopiesKeepIdsAndOrder)
{
    Slots store(256, 16384);
    insertKey(store, 3, 40);
    insertKey(store, 1, 7);
    insertKey(store, 2, 300);
    const Slots copy(store);
    EXPECT_EQ(keysInOrder(copy), keysInOrder(store));
    EXPECT_EQ(copy.at(40).key, 3);
    EXPECT_EQ(copy.at(300).key, 2);
    EXPECT_EQ(copy.highestId(), 300);
    EXPECT_NE(&copy.at(7), &store.at(7));
    Slots assigned(16, 32);
    assigned = store;
    EXPECT_EQ(assigned.at(300).key, 2);
    EXPECT_EQ(assigned.count(), 3u);
}

TEST(SortVector, ListFailuresThrowLogicErrors)
{
    poly_list<sortvector_el> list;
    KeyedSlotElement loose(1);
    try {
        list.unlink(&loose);
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "poly_list unlink failed as object not in list");
    }
    try {
        *list.end();
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "poly_list iterator invalid");
    }
}

TEST(SortVectorDeathTest, EmptySlotsAreAssertions)
{
    Slots store(256, 16384);
    EXPECT_DEATH(store.at(3), "Assert: 'vector\\[id\\] != nullptr' is FALSE");
    EXPECT_DEATH(store.erase(3), "Assert: 'exists\\(id\\)' is FALSE");
}

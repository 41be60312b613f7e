// The typed view of array change signals: which entries count as added, removed or changed,
// over commits of a real database and over change sets that carry marker versions.
#include "db_core_fixture.h"

#include "archive/array_change.h"
#include "archive/array_transponder.h"
#include "archive/pointer_base.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace DbCoreTest;
using Archive::ArrayChangeSignal;
using Archive::ArrayObjectChange;
using Archive::ArrayObjectChanges;
using Archive::ConstObjectPtr;
using Archive::EditTransaction;
using Archive::ObjectBase;
using Archive::ObjectId;
using Archive::ObjectPtr;

using ArrayChangeTest = DatabaseTest;

// What one id of the widget array holds: nothing, a widget of that value, or a aGadget.
struct SlotContent
{
    enum Kind { None, WidgetOf, GadgetKind } kind = None;
    int value = 0;
};

const SlotContent noObject{SlotContent::None, 0};
SlotContent widgetOf(int value)
{
    return {SlotContent::WidgetOf, value};
}
const SlotContent aGadget{SlotContent::GadgetKind, 0};

ObjectPtr<ObjectBase> makeContent(const SlotContent& content)
{
    if (content.kind == SlotContent::WidgetOf)
        return ObjectPtr<Widget>::create(content.value);
    return ObjectPtr<Gadget>::create();
}

using IdValue = std::pair<ObjectId, int>;
using IdChange = std::tuple<ObjectId, int, int>;

struct CommitCase
{
    std::string name;
    std::map<ObjectId, SlotContent> before;
    // Applied in this order within one transaction; ids missing here stay as they were.
    std::vector<std::pair<ObjectId, SlotContent>> edits;
    std::vector<IdValue> added;
    std::vector<IdValue> removed;
    std::vector<IdChange> changed;
};

void PrintTo(const CommitCase& c, std::ostream* os)
{
    *os << c.name;
}

const std::vector<CommitCase>& commitCases()
{
    static const std::vector<CommitCase> cases = {
        {"edits of widgets, applied high id first",
         {{3, widgetOf(30)}, {7, widgetOf(70)}},
         {{7, widgetOf(71)}, {3, widgetOf(31)}},
         {},
         {},
         {{3, 30, 31}, {7, 70, 71}}},
        {"additions and removals interleaved",
         {{2, widgetOf(20)}, {5, widgetOf(50)}},
         {{9, widgetOf(90)}, {5, noObject}, {4, widgetOf(40)}, {2, noObject}, {1, widgetOf(10)}},
         {{1, 10}, {4, 40}, {9, 90}},
         {{2, 20}, {5, 50}},
         {}},
        {"only objects of another class",
         {{1, aGadget}, {2, aGadget}},
         {{3, aGadget}, {2, aGadget}, {1, noObject}},
         {},
         {},
         {}},
        {"a widget replaced by a gadget is neither removed nor changed",
         {{4, widgetOf(40)}},
         {{4, aGadget}},
         {},
         {},
         {}},
        {"a gadget replaced by a widget is neither added nor changed",
         {{4, aGadget}},
         {{4, widgetOf(41)}},
         {},
         {},
         {}},
        {"mixed classes in one commit",
         {{1, widgetOf(10)}, {2, aGadget}, {3, widgetOf(30)}, {6, widgetOf(60)}},
         {{9, widgetOf(90)},
          {1, aGadget},
          {8, aGadget},
          {6, noObject},
          {3, widgetOf(33)},
          {2, widgetOf(20)}},
         {{9, 90}},
         {{6, 60}},
         {{3, 30, 33}}},
    };
    return cases;
}

class ArrayChangeCommitTest : public DatabaseTest, public ::testing::WithParamInterface<CommitCase>
{
protected:
    void fill(const std::map<ObjectId, SlotContent>& contents)
    {
        EditTransaction transaction(dbId);
        for (const auto& [id, content] : contents) {
            ObjectId used = id;
            Archive::addObject(widgets, used, makeContent(content), dbId);
        }
        transaction.commit();
    }

    void apply(const std::vector<std::pair<ObjectId, SlotContent>>& edits)
    {
        EditTransaction transaction(dbId);
        for (const auto& [id, content] : edits) {
            const auto existing = Archive::findObject(widgets, id, dbId);
            if (!existing) {
                ObjectId used = id;
                Archive::addObject(widgets, used, makeContent(content), dbId);
            } else if (content.kind == SlotContent::None) {
                Archive::removeObject(widgets, existing, dbId);
            } else if (content.kind == SlotContent::WidgetOf &&
                       ConstObjectPtr<Widget>(existing.slot())) {
                Archive::editObject<Widget>(id, dbId)->value = content.value;
            } else {
                Archive::replaceObject(widgets, id, existing.sequence(), makeContent(content),
                                       dbId);
            }
        }
        transaction.commit();
    }
};

TEST_P(ArrayChangeCommitTest, SplitsTheCommittedSignal)
{
    const CommitCase& c = GetParam();
    fill(c.before);
    std::map<ObjectId, ConstObjectPtr<ObjectBase>> previous;
    for (const auto& [id, content] : c.before)
        previous[id] = Archive::findObject(widgets, id, dbId);

    Archive::ArrayTransponder watcher(widgets, dbId);
    ArrayChangeSignal received;
    int deliveries = 0;
    watcher.callback = [&](const ArrayChangeSignal& s) {
        received = s;
        ++deliveries;
    };
    apply(c.edits);
    ASSERT_EQ(deliveries, 1);
    ASSERT_TRUE(received.changes);
    ASSERT_EQ(received.changes->size(), c.edits.size()) << "every edited id is in the signal";

    const Archive::ArrayChange<Widget> split(received);
    EXPECT_EQ(split.dbId, dbId);
    EXPECT_EQ(split.arrayId, widgets);
    EXPECT_EQ(split.isEmpty(), c.added.empty() && c.removed.empty() && c.changed.empty());
    for (std::size_t capacity :
         {split.added.capacity(), split.removed.capacity(), split.changed.capacity()})
        EXPECT_GE(capacity, received.changes->size());

    std::vector<IdValue> added;
    for (const auto& entry : split.added) {
        added.emplace_back(entry.id(), entry->value);
        const auto stored = Archive::findObject(widgets, entry.id(), dbId);
        EXPECT_EQ(entry.get(), stored.get());
        EXPECT_EQ(entry.sequence(), stored.sequence());
    }
    EXPECT_EQ(added, c.added);

    std::vector<IdValue> removed;
    for (const auto& entry : split.removed) {
        removed.emplace_back(entry.id(), entry->value);
        EXPECT_EQ(entry.slot().object, previous[entry.id()].slot().object);
        EXPECT_EQ(entry.sequence(), previous[entry.id()].sequence());
        EXPECT_FALSE(Archive::findObject(widgets, entry.id(), dbId));
    }
    EXPECT_EQ(removed, c.removed);

    std::vector<IdChange> changed;
    for (const auto& [before, after] : split.changed) {
        ASSERT_EQ(before.id(), after.id());
        changed.emplace_back(after.id(), before->value, after->value);
        EXPECT_EQ(before.slot().object, previous[before.id()].slot().object);
        EXPECT_EQ(before.sequence(), previous[before.id()].sequence());
        const auto stored = Archive::findObject(widgets, after.id(), dbId);
        EXPECT_EQ(after.get(), stored.get());
        EXPECT_EQ(after.sequence(), stored.sequence());
        EXPECT_NE(after.sequence(), before.sequence());
    }
    EXPECT_EQ(changed, c.changed);
}

INSTANTIATE_TEST_SUITE_P(Commits, ArrayChangeCommitTest, ::testing::ValuesIn(commitCases()),
                         [](const ::testing::TestParamInfo<CommitCase>& info) {
                             std::string name;
                             for (char ch : info.param.name)
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

// The versions an entry of a change set may carry.
enum class Version { Empty, Removed, Spare, Widget, Gadget };
enum class Bucket { Dropped, Added, Removed, Changed };

struct MarkerCase
{
    Version previous;
    Version current;
    Bucket expected;
};

// Worked out by hand: a version exists only when it is an object (pointer 3 or above); with no
// previous version the current one must be a widget to count as added, with no current version
// the previous one a widget to count as removed, and with both, both must be widgets.
const MarkerCase markerCases[] = {
    {Version::Empty, Version::Empty, Bucket::Dropped},
    {Version::Empty, Version::Removed, Bucket::Dropped},
    {Version::Empty, Version::Spare, Bucket::Dropped},
    {Version::Empty, Version::Widget, Bucket::Added},
    {Version::Empty, Version::Gadget, Bucket::Dropped},
    {Version::Removed, Version::Empty, Bucket::Dropped},
    {Version::Removed, Version::Removed, Bucket::Dropped},
    {Version::Removed, Version::Spare, Bucket::Dropped},
    {Version::Removed, Version::Widget, Bucket::Added},
    {Version::Removed, Version::Gadget, Bucket::Dropped},
    {Version::Spare, Version::Empty, Bucket::Dropped},
    {Version::Spare, Version::Removed, Bucket::Dropped},
    {Version::Spare, Version::Spare, Bucket::Dropped},
    {Version::Spare, Version::Widget, Bucket::Added},
    {Version::Spare, Version::Gadget, Bucket::Dropped},
    {Version::Widget, Version::Empty, Bucket::Removed},
    {Version::Widget, Version::Removed, Bucket::Removed},
    {Version::Widget, Version::Spare, Bucket::Removed},
    {Version::Widget, Version::Widget, Bucket::Changed},
    {Version::Widget, Version::Gadget, Bucket::Dropped},
    {Version::Gadget, Version::Empty, Bucket::Dropped},
    {Version::Gadget, Version::Removed, Bucket::Dropped},
    {Version::Gadget, Version::Spare, Bucket::Dropped},
    {Version::Gadget, Version::Widget, Bucket::Dropped},
    {Version::Gadget, Version::Gadget, Bucket::Dropped},
};

TEST_F(ArrayChangeTest, MarkerVersionsDoNotExistAndOtherClassesAreDropped)
{
    const ObjectId oldWidget = addWidget(1);
    const ObjectId newWidget = addWidget(2);
    ObjectId gadgetId = Archive::INVALID_OBJECT;
    {
        EditTransaction transaction(dbId);
        Archive::addObject(widgets, gadgetId, ObjectPtr<Gadget>::create(), dbId);
        transaction.commit();
    }
    setValue(newWidget, 3);
    const ObjectSlot oldWidgetSlot = Archive::findObject(widgets, oldWidget, dbId).slot();
    const ObjectSlot newWidgetSlot = Archive::findObject(widgets, newWidget, dbId).slot();
    const ObjectSlot gadgetSlot = Archive::findObject(widgets, gadgetId, dbId).slot();
    ASSERT_TRUE(oldWidgetSlot.holdsObject() && newWidgetSlot.holdsObject() &&
                gadgetSlot.holdsObject());
    const std::shared_ptr<ObjectBase> spare(
        reinterpret_cast<ObjectBase*>(Archive::PointerBase::spareValue),
        Archive::PointerBase::CustomDeleter());

    auto slotOf = [&](Version version, const ObjectSlot& widgetSlot) {
        switch (version) {
        case Version::Empty:
            return ObjectSlot{nullptr, 5, 0};
        case Version::Removed:
            return ObjectSlot{Archive::PointerBase::removedMarker(), 5, 0};
        case Version::Spare:
            return ObjectSlot{spare, 5, 0};
        case Version::Widget:
            return widgetSlot;
        case Version::Gadget:
            return gadgetSlot;
        }
        return ObjectSlot{};
    };

    // Each case alone, then all of them in one signal (ids in the order of the table).
    auto all = std::make_shared<ArrayObjectChanges>();
    std::vector<ObjectId> addedIds, removedIds, changedIds;
    ObjectId id = 0;
    for (const MarkerCase& c : markerCases) {
        SCOPED_TRACE(id);
        const ArrayObjectChange change{id, slotOf(c.current, newWidgetSlot),
                                       slotOf(c.previous, oldWidgetSlot)};
        all->insert(change);
        const Archive::ArrayChange<Widget> split(ArrayChangeSignal(
            dbId, widgets, std::make_shared<ArrayObjectChanges>(ArrayObjectChanges{change})));
        EXPECT_EQ(split.added.size(), c.expected == Bucket::Added ? 1u : 0u);
        EXPECT_EQ(split.removed.size(), c.expected == Bucket::Removed ? 1u : 0u);
        EXPECT_EQ(split.changed.size(), c.expected == Bucket::Changed ? 1u : 0u);
        if (c.expected == Bucket::Added) {
            EXPECT_EQ(split.added[0].slot().object, newWidgetSlot.object);
            EXPECT_EQ(split.added[0].sequence(), newWidgetSlot.sequence);
            addedIds.push_back(id);
        } else if (c.expected == Bucket::Removed) {
            EXPECT_EQ(split.removed[0].slot().object, oldWidgetSlot.object);
            EXPECT_EQ(split.removed[0].sequence(), oldWidgetSlot.sequence);
            removedIds.push_back(id);
        } else if (c.expected == Bucket::Changed) {
            EXPECT_EQ(split.changed[0].first.slot().object, oldWidgetSlot.object);
            EXPECT_EQ(split.changed[0].second.slot().object, newWidgetSlot.object);
            EXPECT_EQ(split.changed[0].first.sequence(), oldWidgetSlot.sequence);
            EXPECT_EQ(split.changed[0].second.sequence(), newWidgetSlot.sequence);
            changedIds.push_back(id);
        }
        ++id;
    }

    const Archive::ArrayChange<Widget> split(ArrayChangeSignal(dbId, widgets, all));
    // The entries keep the same objects; only their ids differ, so count them per list.
    EXPECT_EQ(split.added.size(), addedIds.size());
    EXPECT_EQ(split.removed.size(), removedIds.size());
    EXPECT_EQ(split.changed.size(), changedIds.size());
    EXPECT_EQ(addedIds, (std::vector<ObjectId>{3, 8, 13}));
    EXPECT_EQ(removedIds, (std::vector<ObjectId>{15, 16, 17}));
    EXPECT_EQ(changedIds, (std::vector<ObjectId>{18}));
}

TEST_F(ArrayChangeTest, ASignalWithoutChangesGivesEmptyListsAndItsIds)
{
    const Archive::ArrayChange<Widget> split(ArrayChangeSignal(dbId, gadgets, nullptr));
    EXPECT_TRUE(split.isEmpty());
    EXPECT_EQ(split.dbId, dbId);
    EXPECT_EQ(split.arrayId, gadgets);
}

} // namespace

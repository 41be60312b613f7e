// Edit recordings and undo data: captures, recordings and applying them back.
#include "db_core_fixture.h"

#include "archive/edit_recordings.h"

#include <gtest/gtest.h>

namespace {

using namespace DbCoreTest;
using Archive::EditTransaction;
using Archive::EditUndoData;
using Archive::ObjectId;
using Archive::ObjectPtr;

// An undoable command as the callers build it: redo does the work the first time, applies the
// stored data later; both capture before committing. Undo applies and captures again.
class UndoTest : public DatabaseTest
{
protected:
    template <class Work> EditUndoData runCaptured(Work work)
    {
        EditTransaction transaction(dbId);
        work();
        EditUndoData captured = Archive::capturePendingEdits(dbId);
        transaction.commit();
        return captured;
    }

    EditUndoData applyCaptured(const EditUndoData& data)
    {
        return runCaptured([&] { Archive::applyEditUndoData(data, dbId); });
    }
};

TEST_F(UndoTest, EditRoundTrips)
{
    const auto id = addWidget(1);
    EditUndoData before = runCaptured([&] { Archive::editObject<Widget>(id, dbId)->value = 2; });
    EditUndoData after = applyCaptured(before);
    EXPECT_EQ(valueOf(id), 1);
    applyCaptured(after);
    EXPECT_EQ(valueOf(id), 2);
}

TEST_F(UndoTest, AddRoundTripsUnderTheSameId)
{
    ObjectId id = Archive::INVALID_OBJECT;
    EditUndoData before =
        runCaptured([&] { Archive::addObject(widgets, id, ObjectPtr<Widget>::create(7), dbId); });
    EditUndoData after = applyCaptured(before);
    EXPECT_EQ(valueOf(id), -1);
    applyCaptured(after);
    EXPECT_EQ(valueOf(id), 7);
}

TEST_F(UndoTest, RemovalRoundTripsWithTheOldIdAndData)
{
    addWidget(1);
    const auto id = addWidget(8);
    EditUndoData before = runCaptured(
        [&] { Archive::removeObject(widgets, Archive::findObject(widgets, id, dbId), dbId); });
    EXPECT_EQ(valueOf(id), -1);
    EditUndoData after = applyCaptured(before);
    EXPECT_EQ(valueOf(id), 8);
    applyCaptured(after);
    EXPECT_EQ(valueOf(id), -1);
}

TEST_F(UndoTest, CaptureHoldsOnlyTheTouchedArrays)
{
    addWidget(1);
    runCaptured([&] { Archive::editObject<Widget>(0, dbId)->value = 3; });
    EditTransaction transaction(dbId);
    ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(gadgets, id, ObjectPtr<Gadget>::create(), dbId);
    EditUndoData captured = Archive::capturePendingEdits(dbId);
    ASSERT_FALSE(captured.isEmpty());
    ASSERT_EQ(captured.versions()->size(), 1u);
    EXPECT_EQ(captured.versions()->begin()->first, gadgets);
    EXPECT_FALSE(captured.versions()->begin()->second.at(id).holdsObject());
}

TEST_F(UndoTest, NestedRecordingsKeepTheOldestVersionEachSaw)
{
    const auto id = addWidget(1);
    Archive::startRecordingEdits(dbId);
    setValue(id, 2);
    Archive::startRecordingEdits(dbId);
    setValue(id, 3);
    const auto added = addWidget(9);
    setValue(added, 10);
    EditUndoData inner = Archive::stopRecordingEdits(dbId);
    EditUndoData outer = Archive::stopRecordingEdits(dbId);
    auto innerWidget = inner.versions()->at(widgets).at(id);
    auto outerWidget = outer.versions()->at(widgets).at(id);
    EXPECT_EQ(static_cast<Widget*>(innerWidget.object.get())->value, 2);
    EXPECT_EQ(static_cast<Widget*>(outerWidget.object.get())->value, 1);
    EXPECT_FALSE(outer.versions()->at(widgets).at(added).holdsObject());
    EXPECT_EQ(Archive::addedObjects(outer, widgets).count(), 1u);
    EXPECT_TRUE(Archive::addedObjects(outer, widgets).test(added));

    // Reverting the whole period: the first version is back and the added object gone.
    EditTransaction transaction(dbId);
    Archive::applyEditUndoData(outer, dbId);
    transaction.commit();
    EXPECT_EQ(valueOf(id), 1);
    EXPECT_EQ(valueOf(added), -1);
}

TEST_F(UndoTest, StoppingWithoutARecordingRaises33)
{
    try {
        Archive::stopRecordingEdits(dbId);
        FAIL() << "no exception";
    } catch (const Archive::archive_exception& e) {
        EXPECT_EQ(e.code, 33);
        EXPECT_EQ(e.arrayId, Archive::INVALID_OBJECT);
        EXPECT_EQ(e.objectId, Archive::INVALID_OBJECT);
    }
    Archive::startRecordingEdits(dbId);
    Archive::stopRecordingEdits(dbId);
    EXPECT_EQ(errorCodeOf([&] { Archive::stopRecordingEdits(dbId); }), 33);
}

TEST_F(UndoTest, EmptyDataChangesNothingAndNeedsNoObjects)
{
    EditUndoData none;
    EXPECT_TRUE(none.isEmpty());
    EditUndoData emptyMap(std::make_unique<EditUndoData::ArrayVersions>());
    EXPECT_TRUE(emptyMap.isEmpty());
    EditUndoData emptyArray;
    emptyArray.ensureVersions()[widgets];
    EXPECT_FALSE(emptyArray.isEmpty());
    addWidget(1);
    EditTransaction transaction(dbId);
    Archive::applyEditUndoData(none, dbId);
    Archive::applyEditUndoData(emptyArray, dbId);
    EXPECT_TRUE(Archive::capturePendingEdits(dbId).isEmpty());
    EditUndoData moved = std::move(emptyArray);
    EXPECT_TRUE(emptyArray.isEmpty());
    EXPECT_FALSE(moved.isEmpty());
}

TEST_F(UndoTest, ApplyingNeedsATransaction)
{
    const auto id = addWidget(1);
    EditUndoData before = runCaptured([&] { Archive::editObject<Widget>(id, dbId)->value = 2; });
    EXPECT_EQ(errorCodeOf([&] { Archive::applyEditUndoData(before, dbId); }), 14);
}

} // namespace

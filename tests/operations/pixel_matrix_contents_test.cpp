// Pixel matrix contents: filling from instances and elements, removal of the cells of deleted
// fixtures and elements, and their restore.
#include "operations/pixel_matrix_contents.h"
#include "operations/timeline_rebuild_collection.h"

#include "operations_project.h"

#include "model/pixel_matrix.h"

#include "zelkor_core/app/selection_manager.h"

#include <gtest/gtest.h>

namespace {

using Key = PixmatFixtureInfo::Key;
using OperationsTest::keyOf;
using OperationsTest::timeCode;

class PixelMatrixContentsTest : public OperationsTest::ProjectTest
{
protected:
    Archive::ObjectId addMatrix()
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] { Archive::addObject(8, id, Archive::ObjectPtr<PixelMatrix>::create()); });
        return id;
    }
    Archive::ObjectId placeInstance(Archive::ObjectId fixtureId, const QPointF& position,
                                    std::uint16_t width = 10, std::uint16_t height = 10)
    {
        const auto id = addInstance(fixtureId, 0, width, height);
        edit([&] { Archive::editObject<FixtureInstance>(id)->setPosition(position); });
        return id;
    }
    // A model of `elements` elements in one row of the geometry grid.
    Archive::ObjectId addRowModel(int elements)
    {
        const auto id = addModel(FixtureModelKey(), QStringLiteral("Row"), elements);
        edit([&] {
            auto model = Archive::editObject<FixtureModel>(id);
            model->spec().geometry.clear();
            for (int i = 0; i < elements; ++i)
                model->spec().geometry.emplace_back(i << 16, 0);
        });
        return id;
    }
    bool fill(Archive::ObjectId matrixId, const bitvector& instances,
              const std::map<std::uint32_t, std::uint32_t>& elements = {})
    {
        bool filled = false;
        edit([&] {
            filled = PendaxOperations::fillPixelMatrix(*Archive::editObject<PixelMatrix>(matrixId),
                                                       instances, elements);
        });
        return filled;
    }
    const PixelMatrix& matrix(Archive::ObjectId id)
    {
        current = Archive::ConstObjectPtr<PixelMatrix>::findCurrent(id);
        return *current;
    }
    static bitvector instanceSet(std::initializer_list<std::uint32_t> ids)
    {
        bitvector bits(4000);
        for (const std::uint32_t id : ids)
            bits.set(id);
        return bits;
    }

    Archive::ConstObjectPtr<PixelMatrix> current;
};

TEST_F(PixelMatrixContentsTest, HalvesRoundAwayFromZeroAndCellsShiftNonNegative)
{
    const auto model = addModel(FixtureModelKey(), QStringLiteral("Spot"));
    const auto right = addFixture(model);
    const auto left = addFixture(model);
    const auto below = addFixture(model);
    const auto r = placeInstance(right, QPointF(15, 0));
    const auto l = placeInstance(left, QPointF(-15, 0));
    const auto b = placeInstance(below, QPointF(0, 25), 20, 10);
    const auto matrixId = addMatrix();

    ASSERT_TRUE(fill(matrixId, instanceSet({r, l, b})));
    const PixelMatrix& m = matrix(matrixId);
    // Pitch 10: 1.5 -> 2, -1.5 -> -2, 2.5 -> 3; then shifted by (-2, 0).
    ASSERT_EQ(m.fixtures().size(), 3u);
    EXPECT_EQ(m.getFixture({right, PixmatFixtureInfo::wholeFixture}).position, QPoint(4, 0));
    EXPECT_EQ(m.getFixture({left, PixmatFixtureInfo::wholeFixture}).position, QPoint(0, 0));
    EXPECT_EQ(m.getFixture({below, PixmatFixtureInfo::wholeFixture}).position, QPoint(2, 3));
    EXPECT_EQ(m.getSize(), QSize(5, 4));
}

TEST_F(PixelMatrixContentsTest, ElementCellSitsOnItsPointOfTheFixtureLayout)
{
    const auto rowModel = addRowModel(3);
    const auto row = addFixture(rowModel);
    const auto elements = elementsOf(row);
    const auto instance = placeInstance(row, QPointF(100, 0));
    const auto matrixId = addMatrix();

    // Only the middle element, through the element map: x = 10 - 3/2 = 8.5 -> 9, its point +1.
    ASSERT_TRUE(fill(matrixId, instanceSet({}), {{elements[1], instance}}));
    const PixelMatrix& m = matrix(matrixId);
    ASSERT_EQ(m.fixtures().size(), 1u);
    const PixmatFixtureInfo cell = m.getFixture({row, elements[1]});
    EXPECT_EQ(cell.position, QPoint(0, 0));
    EXPECT_EQ(m.getSize(), QSize(1, 1));

    // With the whole fixture in the set the element entry is left out.
    const auto second = addMatrix();
    ASSERT_TRUE(fill(second, instanceSet({instance}), {{elements[1], instance}}));
    const PixelMatrix& whole = matrix(second);
    ASSERT_EQ(whole.fixtures().size(), 1u);
    EXPECT_TRUE(whole.hasFixture({row, PixmatFixtureInfo::wholeFixture}));
    EXPECT_EQ(whole.getSize(), QSize(3, 1));
}

TEST_F(PixelMatrixContentsTest, NothingToPlaceLeavesTheMatrixUnchanged)
{
    const auto model = addModel(FixtureModelKey(), QStringLiteral("Spot"));
    const auto fixture = addFixture(model);
    const auto flat = placeInstance(fixture, QPointF(10, 10), 10, 0);
    const auto fine = placeInstance(fixture, QPointF(10, 10));
    const auto matrixId = addMatrix();
    const QSize before = matrix(matrixId).getSize();

    const struct
    {
        const char* what;
        bitvector instances;
        std::map<std::uint32_t, std::uint32_t> elements;
    } cases[] = {
        {"no instance", instanceSet({}), {}},
        {"missing instance", instanceSet({fine, 3999}), {}},
        {"missing element instance", instanceSet({fine}), {{elementsOf(fixture)[0], 3998}}},
        {"pitch 0", instanceSet({fine, flat}), {}},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(fill(matrixId, c.instances, c.elements)) << c.what;
        EXPECT_TRUE(matrix(matrixId).fixtures().empty()) << c.what;
        EXPECT_EQ(matrix(matrixId).getSize(), before) << c.what;
    }
}

TEST_F(PixelMatrixContentsTest, RemovalTakesFixtureAndElementCellsAndRestorePutsThemBack)
{
    const auto rowModel = addRowModel(2);
    const auto a = addFixture(rowModel);
    const auto b = addFixture(rowModel);
    const auto aElements = elementsOf(a);
    const auto bElements = elementsOf(b);
    const auto matrixId = addMatrix();
    edit([&] {
        auto m = Archive::editObject<PixelMatrix>(matrixId);
        m->addFixture(PixmatFixtureInfo(a, PixmatFixtureInfo::wholeFixture, QPoint(0, 0)));
        m->addFixture(PixmatFixtureInfo(a, aElements[1], QPoint(5, 5)));
        m->addFixture(PixmatFixtureInfo(b, PixmatFixtureInfo::wholeFixture, QPoint(0, 3)));
        m->addFixture(PixmatFixtureInfo(b, bElements[0], QPoint(7, 7)));
    });
    const auto timeline = addTimeline();
    addElement(timeline, OperationsTest::elementOn(0, {keyOf(4, matrixId)}), 100, 300);
    const auto committedBefore = Archive::ConstObjectPtr<PixelMatrix>::find(matrixId);

    bitvector fixtures(2000);
    fixtures.set(a);
    bitvector elements(2000);
    for (const auto id : aElements)
        elements.set(id);
    elements.set(bElements[0]); // an element cell alone
    TimelineBuilder::OperationsMap operations;
    PendaxOperations::PixelMatrixCells removed;
    edit([&] {
        removed = PendaxOperations::removeFixturesFromPixelMatrix(matrix(matrixId), fixtures,
                                                                  elements, operations);
    });
    EXPECT_EQ(removed.size(), 3u);
    EXPECT_TRUE(removed.count({a, PixmatFixtureInfo::wholeFixture}));
    EXPECT_TRUE(removed.count({a, aElements[1]}));
    EXPECT_TRUE(removed.count({b, bElements[0]}));
    ASSERT_EQ(matrix(matrixId).fixtures().size(), 1u);
    EXPECT_TRUE(matrix(matrixId).hasFixture({b, PixmatFixtureInfo::wholeFixture}));
    EXPECT_FALSE(operations[timeline].empty());

    TimelineBuilder::OperationsMap undoOperations;
    edit([&] { PendaxOperations::restorePixelMatrixCells(matrixId, removed, undoOperations); });
    EXPECT_EQ(matrix(matrixId).fixtures(), committedBefore->fixtures());
    EXPECT_EQ(undoOperations[timeline].codes(), operations[timeline].codes());
}

TEST_F(PixelMatrixContentsTest, MatrixWithoutDeletedCellsIsNotEdited)
{
    const auto model = addModel(FixtureModelKey(), QStringLiteral("Spot"));
    const auto kept = addFixture(model);
    const auto matrixId = addMatrix();
    edit([&] {
        Archive::editObject<PixelMatrix>(matrixId)->addFixture(
            PixmatFixtureInfo(kept, PixmatFixtureInfo::wholeFixture, QPoint(1, 1)));
    });
    const auto timeline = addTimeline();
    addElement(timeline, OperationsTest::elementOn(0, {keyOf(4, matrixId)}), 100, 300);
    const auto committed = Archive::ConstObjectPtr<PixelMatrix>::find(matrixId);

    bitvector fixtures(2000);
    fixtures.set(kept + 1);
    TimelineBuilder::OperationsMap operations;
    Archive::EditTransaction transaction(dbId);
    const auto removed = PendaxOperations::removeFixturesFromPixelMatrix(
        *committed, fixtures, bitvector(2000), operations);
    EXPECT_TRUE(removed.empty());
    EXPECT_TRUE(operations.empty());
    // No writable copy was taken: the current version is still the committed one.
    EXPECT_EQ(Archive::ConstObjectPtr<PixelMatrix>::findCurrent(matrixId).get(), committed.get());
}

TEST_F(PixelMatrixContentsTest, SelectionKeepsListedNonDaliInstancesAndUniqueElements)
{
    const auto model = addModel(FixtureModelKey(), QStringLiteral("Dimmer"), 2);
    edit([&] {
        auto m = Archive::editObject<FixtureModel>(model);
        m->mutableElements()[0].parameters[0] = Parameter();
    });
    const auto withoutIntensity = addModel(FixtureModelKey(), QStringLiteral("Plain"));
    const auto plain = addFixture(withoutIntensity);
    const auto dali = addFixture(model);
    edit([&] { Archive::editObject<Fixture>(dali)->setDaliType(3); });
    const auto one = addFixture(model);
    const auto twice = addFixture(model);
    const auto elementOnly = addFixture(model);
    const auto iPlain = addInstance(plain, 0);
    const auto iDali = addInstance(dali, 0);
    const auto iOne = addInstance(one, 0);
    const auto iTwiceA = addInstance(twice, 0);
    const auto iTwiceB = addInstance(twice, 0);
    const auto iElementOnly = addInstance(elementOnly, 0);
    edit([&] {
        for (const auto id : {iPlain, iDali, iOne, iTwiceA, iTwiceB, iElementOnly})
            UsageTracker::addFixtureInstance(
                *Archive::ConstObjectPtr<FixtureInstance>::findCurrent(id));
    });
    const std::uint32_t layoutId = UsageTracker::getLayoutOfInstanceId(iOne);
    ASSERT_TRUE(UsageTracker::getFixtureInstancesOfLayout(layoutId).test(iOne));

    SelectionManager selection({{2, 2000}, {3, 2000}, {4, 4000}});
    for (const auto id : {iPlain, iDali, iOne, iTwiceA, iTwiceB})
        selection.select(4, id, SelectionManager::Select);
    selection.select(3, elementsOf(elementOnly)[1], SelectionManager::Select);
    selection.select(3, elementsOf(one)[0],
                     SelectionManager::Select); // taken by its selected instance

    bitvector instances;
    std::map<std::uint32_t, std::uint32_t> elementMap;
    EXPECT_TRUE(
        PendaxOperations::collectPixelMatrixSelection(layoutId, selection, instances, elementMap));
    EXPECT_EQ(instances.size(), 4000u);
    EXPECT_EQ(instances.count(), 1u);
    EXPECT_TRUE(instances.test(iOne));
    EXPECT_EQ(elementMap,
              (std::map<std::uint32_t, std::uint32_t>{{elementsOf(elementOnly)[1], iElementOnly}}));
}

} // namespace

#include "plan_test_support.h"

#include "model/pixel_matrix.h"

#include "zelkor_core/containers/bitvector.h"

#include <QCoreApplication>

#include <atomic>
#include <climits>
#include <cmath>
#include <thread>
#include <vector>

using namespace ModelTest;
using namespace PlanTest;

namespace {

// The cells as the controller computes them, recomputed here in single precision from the
// definition: direction factors from the tangent, then the stretched rotation about the grid's
// centre.
std::vector<QPoint> referenceCells(const FixtureModel& model, QPoint base, int a)
{
    const auto extent = model.spec().geometryExtent();
    const float hw = float(extent.first * 0.5), hh = float(extent.second * 0.5);
    const float k = 0.017453292519943295f;
    const int e = (a + 315) % 360, f = (a + 225) % 360;
    float sn = (e < 180 ? 1.0f : -1.0f) * (e % 180 >= 90 ? -std::tan(float(a) * k) : 1.0f);
    float cs =
        -(f < 180 ? 1.0f : -1.0f) * (f % 180 >= 90 ? -std::tan((float(a) - 90.0f) * k) : 1.0f);
    if (a % 45 == 0) {
        sn = std::round(sn);
        cs = std::round(cs);
    }
    const auto r = [](float v) { return int(std::trunc(v + std::copysign(0.49999997f, v))); };
    std::vector<QPoint> cells;
    for (const auto& p : model.spec().geometry) {
        const float x0 = float(p.first) * (1.0f / 65536.0f) + 0.5f - hw;
        const float y0 = float(p.second) * (1.0f / 65536.0f) + 0.5f - hh;
        const float x = x0 * cs + hw - y0 * sn - 0.49f;
        const float y = x0 * sn + (y0 * cs + hh) - 0.49f;
        cells.emplace_back(base.x() + r(x), base.y() + r(y));
    }
    return cells;
}

std::vector<PixelOccupant> occupantsAt(const PixelOccupancy::Cells& cells, QPoint cell)
{
    const auto found = cells.find(cell);
    return found == cells.end() ? std::vector<PixelOccupant>() : found->second;
}

QByteArray matrixRecord(const std::vector<PixmatFixtureInfo>& placements)
{
    QByteArray bytes = Bytes().tag(441).u32(3).text(QStringLiteral("Wall")).bytes() +
                       intPair(16, 8) + Bytes().block(9, quint32(placements.size())).bytes();
    for (const PixmatFixtureInfo& p : placements)
        bytes += Bytes().tag(178).u32(p.fixtureId).u32(p.elementId).bytes() +
                 intPair(p.position.x(), p.position.y()) + Bytes().u16(p.angle).bytes();
    return bytes;
}

} // namespace

TEST(PixelMatrixTest, RotationFactorsAreTheStretchedDirection)
{
    struct Case
    {
        int angle;
        float sn, cs;
    };
    const Case exact[] = {{0, 0, 1},    {45, 1, 1},    {90, 1, 0},   {135, 1, -1},
                          {180, 0, -1}, {225, -1, -1}, {270, -1, 0}, {315, -1, 1}};
    for (const Case& c : exact) {
        const auto [sn, cs] = pixelRotationFactors(quint16(c.angle));
        EXPECT_EQ(sn, c.sn) << c.angle;
        EXPECT_EQ(cs, c.cs) << c.angle;
    }
    const auto [sn30, cs30] = pixelRotationFactors(30);
    EXPECT_NEAR(sn30, 0.57735, 1e-5);
    EXPECT_EQ(cs30, 1.0f);
    for (int a = 0; a < 360; ++a) {
        const double r = a * std::acos(-1.0) / 180.0;
        const double m = std::max(std::fabs(std::sin(r)), std::fabs(std::cos(r)));
        const auto [sn, cs] = pixelRotationFactors(quint16(a));
        EXPECT_NEAR(sn, std::sin(r) / m, 1e-5) << a;
        EXPECT_NEAR(cs, std::cos(r) / m, 1e-5) << a;
    }
    // Angles beyond a full turn repeat.
    EXPECT_NEAR(pixelRotationFactors(390).first, sn30, 1e-5);
}

TEST(PixelMatrixTest, RotateModelPixelsMatchesTheSinglePrecisionDefinition)
{
    const FixtureModel grid = gridModel({{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}});
    const FixtureModel odd = gridModel({{0, 0}, {1, 0}, {2, 1}, {4, 1}, {1, 3}});
    for (const FixtureModel* model : {&grid, &odd})
        for (int a = 0; a < 360; ++a) {
            std::vector<QPoint> cells{QPoint(99, 99)};
            rotateModelPixels(*model, QPoint(10, 20), quint16(a), cells);
            EXPECT_EQ(cells, referenceCells(*model, QPoint(10, 20), a)) << a;
        }
}

TEST(PixelMatrixTest, RotateModelPixelsAtRightAngles)
{
    const FixtureModel grid = gridModel({{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}});
    std::vector<QPoint> cells;
    rotateModelPixels(grid, QPoint(10, 20), 0, cells);
    EXPECT_EQ(cells,
              (std::vector<QPoint>{{10, 20}, {11, 20}, {12, 20}, {10, 21}, {11, 21}, {12, 21}}));
    rotateModelPixels(grid, QPoint(10, 20), 90, cells);
    EXPECT_EQ(cells,
              (std::vector<QPoint>{{12, 20}, {12, 21}, {12, 22}, {11, 20}, {11, 21}, {11, 22}}));
    rotateModelPixels(grid, QPoint(10, 20), 180, cells);
    EXPECT_EQ(cells,
              (std::vector<QPoint>{{12, 21}, {11, 21}, {10, 21}, {12, 20}, {11, 20}, {10, 20}}));
    // A one-cell model stays at the base whatever the angle at 0.
    const FixtureModel single = gridModel({{0, 0}});
    rotateModelPixels(single, QPoint(-4, 7), 0, cells);
    EXPECT_EQ(cells, std::vector<QPoint>{QPoint(-4, 7)});
}

TEST(PixelMatrixTest, NewMatrixDefaults)
{
    const PixelMatrix matrix;
    EXPECT_EQ(matrix.getSize(), QSize(50, 50));
    EXPECT_TRUE(matrix.fixtures().empty());
    EXPECT_EQ(matrix.auxValue(), 4u);
    EXPECT_EQ(matrix.typeCode(), 128);
    EXPECT_EQ(getArrayIdForType<PixelMatrix>(), 8u);
    const PixmatFixtureInfo empty = matrix.getFixture({1, 2});
    EXPECT_EQ(empty.fixtureId, 0xFFFFFFFFu);
    EXPECT_EQ(empty.elementId, 0xFFFFFFFFu);
    EXPECT_EQ(empty.position, QPoint(0, 0));
    EXPECT_EQ(empty.angle, 0);
    EXPECT_TRUE(empty.isDirty());
}

TEST(PixelMatrixTest, ReadsOlderFormsAndKeepsTheFirstOfTwoEqualKeys)
{
    const QByteArray placements = Bytes().block(9, 2).tag(178).u32(4).u32(8).bytes() +
                                  intPair(1, 1) + Bytes().u16(0).bytes() +
                                  Bytes().tag(178).u32(4).u32(8).bytes() + intPair(6, 6) +
                                  Bytes().u16(45).bytes();
    PixelMatrix old;
    EXPECT_TRUE(
        readBytes(Bytes().text(QStringLiteral("Old")).u32(12).bytes() + intPair(4, 3) + placements,
                  25, [&](InStream& in) { old.streamIn(in); }));
    EXPECT_EQ(old.userId(), UserObjectId(12, QStringLiteral("Old")));
    EXPECT_EQ(old.getSize(), QSize(4, 3));
    EXPECT_EQ(old.auxValue(), 4u);
    ASSERT_EQ(old.fixtures().size(), 1u);
    EXPECT_EQ(old.fixtures().begin()->second.position, QPoint(1, 1));
    EXPECT_TRUE(old.fixtures().begin()->second.isDirty());

    PixelMatrix tagged;
    EXPECT_TRUE(readBytes(Bytes().text(QStringLiteral("Mid")).u32(2).bytes() + intPair(4, 3) +
                              placements + Bytes().u32(77).bytes(),
                          299, [&](InStream& in) { tagged.streamIn(in); }));
    EXPECT_EQ(tagged.auxValue(), 77u);
    EXPECT_EQ(tagged.userId(), UserObjectId(2, QStringLiteral("Mid")));
}

TEST(PixelMatrixTest, HostilePlacementCountIsRefusedWithoutReserving)
{
    const QByteArray bytes = Bytes().tag(441).u32(3).text(QString()).bytes() + intPair(4, 4) +
                             Bytes().block(9, 0xFFFFFFFFu).bytes();
    PixelMatrix matrix;
    EXPECT_EQ(errorOf([&] {
                  readBytes(bytes, currentVersion, [&](InStream& in) { matrix.streamIn(in); });
              }),
              "Error reading from file");
}

TEST(PixelMatrixTest, DisplayNameOfMissingMatrix)
{
    bool flag = true;
    EXPECT_EQ(pixelMatrixDisplayName(Archive::INVALID_OBJECT, 0, &flag), QString());
    EXPECT_TRUE(flag);
}

class PixelMatrixDatabaseTest : public PlanTest::PlanDatabaseTest
{
protected:
    void SetUp() override
    {
        PlanDatabaseTest::SetUp();
        pairModel = addModel(gridModel({{0, 0}, {1, 0}}));
        pair = addFixture(pairModel);
        elements = fixture(pair)->elementIds();
    }

    PixelMatrix sized(int w, int h)
    {
        PixelMatrix matrix;
        matrix.setSize(QSize(w, h));
        return matrix;
    }

    Archive::ObjectId pairModel = 0;
    Archive::ObjectId pair = 0;
    std::vector<std::uint32_t> elements;
};

TEST_F(PixelMatrixDatabaseTest, WritesTheCurrentFormByteForByte)
{
    PixelMatrix matrix;
    matrix.setUserId(UserObjectId(3, QStringLiteral("Wall")));
    matrix.setSize(QSize(16, 8));
    matrix.setAuxValue(9);
    // Inserted out of order; written ordered by fixture, then element (whole fixture last).
    matrix.addFixture(PixmatFixtureInfo(5, PixmatFixtureInfo::wholeFixture, QPoint(1, 2), 90));
    matrix.addFixture(PixmatFixtureInfo(5, 7, QPoint(-3, 4)));
    matrix.addFixture(PixmatFixtureInfo(2, 0xFFFFFFFEu, QPoint(0, 0)));
    EXPECT_EQ(
        writeBytes([&](OutStream& out) { matrix.streamOut(out); }),
        matrixRecord({PixmatFixtureInfo(2, 0xFFFFFFFEu, QPoint(0, 0)),
                      PixmatFixtureInfo(5, 7, QPoint(-3, 4)),
                      PixmatFixtureInfo(5, PixmatFixtureInfo::wholeFixture, QPoint(1, 2), 90)}) +
            Bytes().u32(9).bytes());
}

TEST_F(PixelMatrixDatabaseTest, WholeAndSingleElementPlacementsShareCells)
{
    PixelMatrix matrix = sized(10, 10);
    matrix.addFixture(PixmatFixtureInfo(pair, PixmatFixtureInfo::wholeFixture, QPoint(1, 1)));
    matrix.addFixture(PixmatFixtureInfo(pair, elements[0], QPoint(1, 1)));
    const auto& inside = matrix.occupancy().inside();
    EXPECT_EQ(occupantsAt(inside, QPoint(1, 1)),
              (std::vector<PixelOccupant>{{pair, elements[0]}, {pair, elements[0]}}));
    EXPECT_EQ(occupantsAt(inside, QPoint(2, 1)), (std::vector<PixelOccupant>{{pair, elements[1]}}));
    EXPECT_EQ(matrix.getOccupiedCellCount(), 2);
    EXPECT_EQ(matrix.getFixturesOf({pair, PixmatFixtureInfo::wholeFixture}).size(), 2u);
    const auto singles = matrix.getFixturesOf({pair, elements[1]});
    ASSERT_EQ(singles.size(), 1u);
    EXPECT_EQ(singles[0].elementId, elements[0]);

    matrix.removeFixture({pair, PixmatFixtureInfo::wholeFixture});
    EXPECT_EQ(occupantsAt(matrix.occupancy().inside(), QPoint(1, 1)),
              (std::vector<PixelOccupant>{{pair, elements[0]}}));
    EXPECT_EQ(matrix.occupancy().inside().count(QPoint(2, 1)), 0u);
    EXPECT_FALSE(matrix.hasFixture({pair, PixmatFixtureInfo::wholeFixture}));
    matrix.removeFixture({pair, 12345}); // absent: nothing happens
    EXPECT_EQ(matrix.fixtures().size(), 1u);
}

TEST_F(PixelMatrixDatabaseTest, CellsPartitionByTheSizeAndOrderByRowThenColumn)
{
    PixelMatrix matrix = sized(10, 10);
    matrix.addFixture(PixmatFixtureInfo(pair, elements[0], QPoint(15, 15)));
    matrix.addFixture(PixmatFixtureInfo(pair, elements[1], QPoint(15, 30)));
    matrix.addFixture(PixmatFixtureInfo(pair + 100, 1, QPoint(5, 1))); // no such fixture
    matrix.addFixture(PixmatFixtureInfo(pair, PixmatFixtureInfo::wholeFixture, QPoint(-1, 9)));
    EXPECT_EQ(matrix.occupancy().outside().size(), 3u);
    EXPECT_EQ(matrix.occupancy().inside().size(), 1u); // (0, 9); (-1, 9) lies outside

    matrix.setSize(QSize(20, 20));
    const auto& inside = matrix.occupancy().inside();
    std::vector<QPoint> order;
    for (const auto& cell : inside)
        order.push_back(cell.first);
    EXPECT_EQ(order, (std::vector<QPoint>{{0, 9}, {15, 15}}));
    EXPECT_EQ(matrix.occupancy().outside().count(QPoint(15, 30)), 1u);
    EXPECT_EQ(matrix.occupancy().bounds(), QSize(20, 20));

    PixelOccupancy occupancy;
    occupancy.resize(QSize(3, 3));
    EXPECT_TRUE(occupancy.isInside(QPoint(0, 0)));
    EXPECT_TRUE(occupancy.isInside(QPoint(2, 2)));
    EXPECT_FALSE(occupancy.isInside(QPoint(3, 0)));
    EXPECT_FALSE(occupancy.isInside(QPoint(0, -1)));
}

TEST_F(PixelMatrixDatabaseTest, MovingTurningAndCropping)
{
    PixelMatrix matrix = sized(30, 30);
    const PixelMatrix::Key whole{pair, PixmatFixtureInfo::wholeFixture};
    const PixelMatrix::Key single{pair, elements[1]};
    matrix.addFixture(PixmatFixtureInfo(pair, PixmatFixtureInfo::wholeFixture, QPoint(4, 6)));
    matrix.addFixture(PixmatFixtureInfo(pair, elements[1], QPoint(9, 9)));

    matrix.moveFixtures({whole, {pair, 999}}, QPoint(3, -1));
    EXPECT_EQ(matrix.getFixture(whole).position, QPoint(7, 5));
    EXPECT_EQ(matrix.getFixture(whole).getPixels(), (std::vector<QPoint>{{7, 5}, {8, 5}}));
    EXPECT_EQ(occupantsAt(matrix.occupancy().inside(), QPoint(8, 5)),
              (std::vector<PixelOccupant>{{pair, elements[1]}}));
    EXPECT_EQ(matrix.occupancy().inside().count(QPoint(4, 6)), 0u);

    matrix.setFixtureAngle(single, 90); // one cell: nothing changes, not even the angle
    EXPECT_EQ(matrix.getFixture(single).angle, 0);
    matrix.setFixtureAngle(whole, 90);
    EXPECT_EQ(matrix.getFixture(whole).angle, 90);
    EXPECT_EQ(matrix.getFixture(whole).getPixels(), (std::vector<QPoint>{{8, 5}, {8, 6}}));
    EXPECT_EQ(occupantsAt(matrix.occupancy().inside(), QPoint(8, 6)),
              (std::vector<PixelOccupant>{{pair, elements[1]}}));

    EXPECT_EQ(matrix.getPixelBounds(), QRect(QPoint(8, 5), QPoint(9, 9)));
    matrix.cropToRect(matrix.getPixelBounds());
    EXPECT_EQ(matrix.getSize(), QSize(2, 5));
    EXPECT_EQ(matrix.getPixelBounds(), QRect(QPoint(0, 0), QPoint(1, 4)));
    EXPECT_EQ(matrix.getFixture(single).position, QPoint(1, 4));
    EXPECT_EQ(matrix.getOccupiedCellCount(), 3);
    EXPECT_TRUE(matrix.occupancy().outside().empty());

    // A rectangle at (0, 0) changes only the size.
    matrix.cropToRect(QRect(0, 0, 1, 1));
    EXPECT_EQ(matrix.getFixture(single).position, QPoint(1, 4));
    EXPECT_EQ(matrix.getSize(), QSize(1, 1));
    EXPECT_EQ(matrix.occupancy().inside().size(), 1u);
    EXPECT_EQ(matrix.occupancy().outside().size(), 2u);

    EXPECT_TRUE(PixelMatrix().getPixelBounds().isNull());
}

TEST_F(PixelMatrixDatabaseTest, HiddenElementsAndFilters)
{
    const auto hiddenModel = addModel(gridModel({{0, 0}, {1, 0}}, true));
    const auto withHidden = addFixture(hiddenModel);
    const auto ids = fixture(withHidden)->elementIds();
    PixelMatrix matrix = sized(10, 10);
    matrix.addFixture(PixmatFixtureInfo(withHidden, ids[1], QPoint(2, 2)));
    matrix.addFixture(PixmatFixtureInfo(withHidden, ids[0], QPoint(3, 2)));
    EXPECT_EQ(matrix.occupancy().hiddenCount(), 1);
    matrix.removeFixture({withHidden, ids[1]});
    EXPECT_EQ(matrix.occupancy().hiddenCount(), 0);

    matrix.addFixture(PixmatFixtureInfo(pair, PixmatFixtureInfo::wholeFixture, QPoint(0, 0)));
    matrix.rebuildOccupancy(dbId, [&](std::uint32_t element) { return element != elements[1]; });
    EXPECT_EQ(matrix.occupancy().inside().count(QPoint(1, 0)), 0u);
    EXPECT_EQ(matrix.occupancy().inside().count(QPoint(0, 0)), 1u);
    // Moving leaves what the filter kept out out.
    matrix.moveFixtures({{pair, PixmatFixtureInfo::wholeFixture}}, QPoint(0, 5));
    EXPECT_EQ(matrix.occupancy().inside().count(QPoint(1, 5)), 0u);
    EXPECT_EQ(matrix.occupancy().inside().count(QPoint(0, 5)), 1u);
}

TEST_F(PixelMatrixDatabaseTest, LoadedMatrixRebuildsItsOccupancyWhenRead)
{
    PixelMatrix stored = sized(10, 10);
    stored.addFixture(PixmatFixtureInfo(pair, PixmatFixtureInfo::wholeFixture, QPoint(1, 1)));
    stored.addFixture(PixmatFixtureInfo(pair, elements[0], QPoint(12, 1)));
    const auto loaded = objectRoundTrip(stored);
    PixelMatrix::Bits inside = Zelkor::makeBitvector(20000);
    loaded->markInsideElements(inside);
    EXPECT_TRUE(inside.test(elements[0]));
    EXPECT_TRUE(inside.test(elements[1]));
    EXPECT_EQ(inside.count(), 2u);
    EXPECT_EQ(loaded->occupancy().outside().size(), 1u);

    // An edit of a loaded matrix starts from the rebuilt occupancy.
    const auto edited = objectRoundTrip(stored);
    edited->setSize(QSize(20, 20));
    EXPECT_EQ(edited->occupancy().inside().size(), 3u);
    edited->removeFixture({pair, elements[0]});
    EXPECT_EQ(edited->getOccupiedCellCount(), 2);
}

TEST_F(PixelMatrixDatabaseTest, CloneCopiesPlacementsCellsAndOccupancy)
{
    PixelMatrix matrix = sized(10, 10);
    matrix.setUserId(UserObjectId(5, QStringLiteral("Stage")));
    matrix.setAuxValue(11);
    matrix.addFixture(PixmatFixtureInfo(pair, PixmatFixtureInfo::wholeFixture, QPoint(3, 3), 90));
    std::unique_ptr<PixelMatrix> copy(matrix.clone());
    EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
    EXPECT_EQ(copy->userId(), matrix.userId());
    EXPECT_EQ(copy->auxValue(), 11u);
    EXPECT_EQ(copy->getSize(), matrix.getSize());
    EXPECT_EQ(copy->fixtures(), matrix.fixtures());
    EXPECT_EQ(copy->occupancy().inside(), matrix.occupancy().inside());
    EXPECT_EQ(copy->occupancy().bounds(), QSize(10, 10));

    // The text stream carries no cell points; a matrix without placements passes through it.
    PixelMatrix empty;
    empty.setUserId(matrix.userId());
    empty.setAuxValue(11);
    const auto text = textRoundTrip(empty);
    EXPECT_EQ(text->auxValue(), 11u);
    EXPECT_EQ(text->userId(), matrix.userId());
    EXPECT_EQ(text->getSize(), QSize(50, 50));
}

TEST_F(PixelMatrixDatabaseTest, DisplayNamesAndRebuildingEveryMatrix)
{
    PixelMatrix unnamed;
    unnamed.setUserId(UserObjectId(7, QString()));
    PixelMatrix named;
    named.setUserName(QStringLiteral("Ceiling"));
    named.addFixture(PixmatFixtureInfo(pair, elements[0], QPoint(0, 0)));
    const auto unnamedId = addAs(unnamed, 3);
    const auto namedId = addAs(named, 4);

    bool flag = false;
    EXPECT_EQ(pixelMatrixDisplayName(unnamedId, dbId, &flag),
              QCoreApplication::translate("PixelMatrix", "Pixel Matrix") + QStringLiteral(" 7"));
    EXPECT_TRUE(flag);
    EXPECT_EQ(pixelMatrixDisplayName(namedId, dbId, &flag), QStringLiteral("Ceiling"));
    EXPECT_FALSE(flag);
    flag = true;
    EXPECT_EQ(pixelMatrixDisplayName(99, dbId, &flag), QString());
    EXPECT_TRUE(flag);
    EXPECT_EQ(pixelMatrixDisplayName(unnamedId), QStringLiteral("Pixel Matrix 7"));

    Archive::EditTransaction transaction(dbId);
    rebuildAllPixelMatrices(dbId, [](std::uint32_t) { return false; });
    EXPECT_EQ(Archive::ConstObjectPtr<PixelMatrix>::findCurrent(namedId)->occupancy().bounds(),
              QSize(50, 50));
    EXPECT_TRUE(
        Archive::ConstObjectPtr<PixelMatrix>::findCurrent(namedId)->occupancy().inside().empty());
    transaction.commit();
}

// Rebuilding every matrix edits only those whose occupancy comes out different: with no filter a
// loaded matrix's occupancy is what it already holds, so the commit keeps its revision.
TEST_F(PixelMatrixDatabaseTest, RebuildingEveryMatrixEditsOnlyThoseThatChange)
{
    PixelMatrix named;
    named.addFixture(PixmatFixtureInfo(pair, elements[0], QPoint(0, 0)));
    const auto id = addAs(named, 4);
    const std::uint32_t before = Archive::ConstObjectPtr<PixelMatrix>::find(id, dbId).sequence();
    {
        Archive::EditTransaction transaction(dbId);
        rebuildAllPixelMatrices(dbId, PixelMatrix::ElementFilter());
        transaction.commit();
    }
    EXPECT_EQ(Archive::ConstObjectPtr<PixelMatrix>::find(id, dbId).sequence(), before);
    {
        Archive::EditTransaction transaction(dbId);
        rebuildAllPixelMatrices(dbId, [](std::uint32_t) { return false; });
        transaction.commit();
    }
    EXPECT_NE(Archive::ConstObjectPtr<PixelMatrix>::find(id, dbId).sequence(), before);
}

TEST_F(PixelMatrixDatabaseTest, PlacementEqualityComparesTheirCells)
{
    const PixmatFixtureInfo a(pair, PixmatFixtureInfo::wholeFixture, QPoint(0, 0), 0);
    PixmatFixtureInfo b = a;
    EXPECT_EQ(a, b);
    b.angle = 90;
    EXPECT_NE(a, b);
    PixmatFixtureInfo c(pair, PixmatFixtureInfo::wholeFixture, QPoint(0, 0), 360);
    EXPECT_NE(a, c); // same cells, another angle
    EXPECT_EQ(a.getPixels(), c.getPixels());
    const auto [low, high] =
        PixmatFixtureInfo(999, PixmatFixtureInfo::wholeFixture, QPoint()).getPixelBounds();
    EXPECT_EQ(low, QPoint(INT_MAX, INT_MAX));
    EXPECT_EQ(high, QPoint(INT_MIN, INT_MIN));
}

// A loaded matrix builds its occupancy on first read; threads reading it at once all get the
// one occupancy, complete.
TEST_F(PixelMatrixDatabaseTest, ThreadsReadingALoadedMatrixAtOnceShareOneOccupancy)
{
    PixelMatrix original = sized(6, 4);
    original.addFixture(PixmatFixtureInfo(pair, PixmatFixtureInfo::wholeFixture, QPoint(1, 1)));
    original.addFixture(PixmatFixtureInfo(pair, elements[1], QPoint(4, 3)));
    const QByteArray bytes = writeBytes([&](OutStream& out) { original.streamOut(out); });
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        PixelMatrix loaded;
        ASSERT_TRUE(readBytes(bytes, currentVersion, [&](InStream& in) { loaded.streamIn(in); }));
        constexpr int readers = 8;
        std::atomic<int> waiting(readers);
        std::vector<const PixelOccupancy*> seen(readers, nullptr);
        std::vector<PixelOccupancy::Cells> cells(readers);
        std::vector<std::thread> threads;
        for (int i = 0; i < readers; ++i)
            threads.emplace_back([&, i] {
                // All start together, so that the first reads meet.
                waiting.fetch_sub(1);
                while (waiting.load() > 0)
                    std::this_thread::yield();
                const PixelOccupancy& occupancy = loaded.occupancy();
                seen[std::size_t(i)] = &occupancy;
                cells[std::size_t(i)] = occupancy.inside();
            });
        for (std::thread& thread : threads)
            thread.join();
        const PixelOccupancy::Cells expected = {
            {QPoint(1, 1), {{pair, elements[0]}}},
            {QPoint(2, 1), {{pair, elements[1]}}},
            {QPoint(4, 3), {{pair, elements[1]}}},
        };
        for (int i = 0; i < readers; ++i) {
            EXPECT_EQ(seen[std::size_t(i)], &loaded.occupancy());
            EXPECT_EQ(cells[std::size_t(i)], expected);
        }
    }
}

// The fixture instance position commands: whole-unit moves held inside the space's outline
// (checked against shapely's clipping of the move), distribution, reflection of positions and
// angles, merging of nudges, and refusals of moves that change nothing or carry bad values.
#include "edit_commands_project.h"
#include "protocols/python_script.h"

#include "commands/canvas_nudge_commands.h"
#include "commands/distribute_fixture_instance_positions_command.h"
#include "commands/fixture_instance_position_changes.h"
#include "commands/offset_fixture_instance_position_command.h"
#include "commands/offset_station_position_command.h"
#include "commands/reflect_fixture_instances_command.h"
#include "commands/set_fixture_instance_position_command.h"
#include "commands/undo_engine_services.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <cmath>
#include <limits>

namespace {

using CommandsTest::idSet;

class FixtureInstancePositionCommandsTest : public CommandsTest::EditCommandsProject
{
protected:
    void SetUp() override
    {
        CommandsTest::EditCommandsProject::SetUp();
        space = addSpace(0, QPointF(), QPolygonF(QRectF(0, 0, 200, 200)));
        fixture = addFixture();
    }

    Archive::ObjectId place(const QPointF& position, int angle = 0)
    {
        return addInstance(fixture, space, position, angle);
    }
    static QPointF at(Archive::ObjectId id) { return instance(id)->getPosition(); }
    static int angleOf(Archive::ObjectId id) { return instance(id)->getAngle(); }
    bool nudge(const bitvector& ids, const QPointF& offset)
    {
        return push(std::make_unique<OffsetFixtureInstancePositionCommand>(ids, offset));
    }

    Archive::ObjectId space = Archive::INVALID_OBJECT;
    Archive::ObjectId fixture = Archive::INVALID_OBJECT;
};

TEST_F(FixtureInstancePositionCommandsTest, ASetCoordinateMovesByWholeUnitsAndKeepsTheOther)
{
    const Archive::ObjectId a = place(QPointF(50, 60));
    ASSERT_TRUE(push(std::make_unique<SetFixtureInstancePositionCommand>(a, 100.7, std::nullopt)));
    EXPECT_EQ(at(a), QPointF(100, 60));
    EXPECT_EQ(stack().undoText(), QString());
    stack().undo();
    EXPECT_EQ(at(a), QPointF(50, 60));
    stack().redo();
    EXPECT_EQ(at(a), QPointF(100, 60));
    EXPECT_FALSE(push(std::make_unique<SetFixtureInstancePositionCommand>(a, 100.0, 60.0)));
}

TEST_F(FixtureInstancePositionCommandsTest, AnInstanceOnTheOutlineMovesOnlyInward)
{
    const Archive::ObjectId a = place(QPointF(200, 100));
    EXPECT_FALSE(nudge(idSet({a}), QPointF(10, 0)));
    EXPECT_FALSE(nudge(idSet({a}), QPointF(1000, 0)));
    EXPECT_EQ(stack().count(), 0);
    ASSERT_TRUE(nudge(idSet({a}), QPointF(-10, 0)));
    EXPECT_EQ(at(a), QPointF(190, 100));
    // Beyond the far side it stops on the outline.
    ASSERT_TRUE(nudge(idSet({a}), QPointF(-500.5, 0)));
    EXPECT_EQ(at(a), QPointF(0, 100));
}

// Offsets checked against shapely: the stretch of the move segment inside the outline that
// starts at the instance, each coordinate truncated toward zero.
TEST_F(FixtureInstancePositionCommandsTest, ClippedOffsetsMatchShapelysClipping)
{
    const QString python = systemPython();
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    struct Case
    {
        const char* name;
        QPolygonF outline;
        QPointF start;
        QPointF step;
    };
    const QPolygonF triangle({QPointF(0, 0), QPointF(300, 0), QPointF(0, 300)});
    const QPolygonF ell({QPointF(0, 0), QPointF(200, 0), QPointF(200, 60), QPointF(60, 60),
                         QPointF(60, 200), QPointF(0, 200)});
    const Case cases[] = {
        {"convex, inside", triangle, QPointF(50, 50), QPointF(30.6, 20.2)},
        {"convex, across the slope", triangle, QPointF(50, 50), QPointF(400.3, 170.9)},
        {"convex, from an edge inward", triangle, QPointF(100, 0), QPointF(20.5, 77.7)},
        {"convex, from an edge outward", triangle, QPointF(100, 0), QPointF(13, -40)},
        {"concave, out of the arm", ell, QPointF(30, 150), QPointF(90.4, 13.3)},
        {"concave, across the notch", ell, QPointF(150, 30), QPointF(-120.2, 150.9)},
        {"concave, along the arm", ell, QPointF(20, 30), QPointF(0.3, 400.8)},
        {"concave, from the inner edge inward", ell, QPointF(60, 120), QPointF(-25.5, 11.1)},
    };
    QStringList lines;
    for (const Case& c : cases) {
        QStringList outline;
        for (const QPointF& point : c.outline)
            outline
                << QStringLiteral("%1,%2").arg(point.x(), 0, 'g', 17).arg(point.y(), 0, 'g', 17);
        lines << QStringLiteral("%1;%2,%3;%4,%5")
                     .arg(outline.join(QLatin1Char(' ')))
                     .arg(c.start.x(), 0, 'g', 17)
                     .arg(c.start.y(), 0, 'g', 17)
                     .arg(c.step.x(), 0, 'g', 17)
                     .arg(c.step.y(), 0, 'g', 17);
    }
    const QString script = QStringLiteral(
        "import sys, math\n"
        "from shapely.geometry import Polygon, LineString, Point\n"
        "for line in sys.stdin.read().split('\\n'):\n"
        "    if not line: continue\n"
        "    outline, start, step = line.split(';')\n"
        "    poly = Polygon([tuple(map(float, p.split(','))) for p in outline.split()])\n"
        "    sx, sy = map(float, start.split(',')); dx, dy = map(float, step.split(','))\n"
        "    seg = LineString([(sx, sy), (sx + dx, sy + dy)])\n"
        "    part = seg.intersection(poly)\n"
        "    stretches = list(getattr(part, 'geoms', [part]))\n"
        "    best = (0.0, 0.0)\n"
        "    for stretch in stretches:\n"
        "        if stretch.geom_type != 'LineString' or stretch.distance(Point(sx, sy)) > 1e-9: "
        "continue\n"
        "        far = max(stretch.coords, key=lambda c: (c[0] - sx) ** 2 + (c[1] - sy) ** 2)\n"
        "        best = (far[0] - sx, far[1] - sy)\n"
        "    print('%d %d' % (math.trunc(best[0]), math.trunc(best[1])))\n");
    QProcess process;
    process.start(python, QStringList{QStringLiteral("-c"), script});
    process.write(lines.join(QLatin1Char('\n')).toUtf8());
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString failure = QString::fromUtf8(process.readAllStandardError());
    if (failure.contains(QLatin1String("No module named 'shapely'")))
        GTEST_SKIP() << "python3-shapely is not installed";
    ASSERT_EQ(process.exitCode(), 0) << failure.toStdString();
    const QStringList answers = QString::fromUtf8(process.readAllStandardOutput())
                                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(answers.size(), int(std::size(cases)));
    for (int i = 0; i < answers.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const QStringList numbers = answers[i].split(QLatin1Char(' '));
        const QPointF expected(numbers[0].toDouble(), numbers[1].toDouble());
        const Archive::ObjectId area = addSpace(0, QPointF(), c.outline);
        const Archive::ObjectId id = addInstance(fixture, area, c.start);
        const bool moved =
            push(std::make_unique<OffsetFixtureInstancePositionCommand>(idSet({id}), c.step));
        EXPECT_EQ(moved, !expected.isNull());
        EXPECT_EQ(at(id) - c.start, expected);
    }
}

TEST_F(FixtureInstancePositionCommandsTest, DistributingNeedsThreeDistinctCoordinates)
{
    const Archive::ObjectId a = place(QPointF(0, 50));
    const Archive::ObjectId b = place(QPointF(0, 60));
    const Archive::ObjectId c = place(QPointF(10, 70));
    const Archive::ObjectId d = place(QPointF(40, 80));
    EXPECT_FALSE(push(std::make_unique<DistributeFixtureInstancePositionsCommand>(idSet({a, c}),
                                                                                  Qt::Horizontal)));
    auto command = std::make_unique<DistributeFixtureInstancePositionsCommand>(idSet({a, b, c, d}),
                                                                               Qt::Horizontal);
    EXPECT_EQ(command->changes().positions().size(), 1u);
    ASSERT_TRUE(push(std::move(command)));
    EXPECT_EQ(at(a), QPointF(0, 50));
    EXPECT_EQ(at(b), QPointF(0, 60));
    EXPECT_EQ(at(c), QPointF(20, 70));
    EXPECT_EQ(at(d), QPointF(40, 80));
    // Vertically: 50, 60, 70, 80 are already even.
    EXPECT_FALSE(push(std::make_unique<DistributeFixtureInstancePositionsCommand>(
        idSet({a, b, c, d}), Qt::Vertical)));
    // A distribution never merges with the next edit.
    ASSERT_TRUE(nudge(idSet({c}), QPointF(1, 0)));
    EXPECT_EQ(stack().count(), 2);
}

TEST_F(FixtureInstancePositionCommandsTest, ReflectingMirrorsPositionsAndAngles)
{
    struct Case
    {
        Qt::Orientation orientation;
        int angle;
        int mirrored;
    };
    const Case cases[] = {{Qt::Horizontal, 90, 90},   {Qt::Horizontal, 30, 150},
                          {Qt::Horizontal, 270, 270}, {Qt::Horizontal, 200, 340},
                          {Qt::Horizontal, 0, 180},   {Qt::Vertical, 0, 0},
                          {Qt::Vertical, 90, 270},    {Qt::Vertical, 359, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(ReflectFixtureInstancesCommand::mirroredAngle(c.angle, c.orientation), c.mirrored)
            << c.orientation << " " << c.angle;

    const Archive::ObjectId a = place(QPointF(30, 40), 30);
    const Archive::ObjectId b = place(QPointF(100, 150), 90);
    ASSERT_TRUE(push(
        std::make_unique<ReflectFixtureInstancesCommand>(idSet({a, b}), Qt::Horizontal, 100.0)));
    EXPECT_EQ(at(a), QPointF(170, 40));
    EXPECT_EQ(angleOf(a), 150);
    EXPECT_EQ(at(b), QPointF(100, 150));
    EXPECT_EQ(angleOf(b), 90);
    stack().undo();
    EXPECT_EQ(at(a), QPointF(30, 40));
    EXPECT_EQ(angleOf(a), 30);

    // On the axis with an angle that changes: only the angle is recorded.
    ASSERT_TRUE(
        push(std::make_unique<ReflectFixtureInstancesCommand>(idSet({b}), Qt::Vertical, 150.0)));
    EXPECT_EQ(at(b), QPointF(100, 150));
    EXPECT_EQ(angleOf(b), 270);
}

TEST_F(FixtureInstancePositionCommandsTest, NudgesOfOneSelectionMergeIntoOneStep)
{
    const Archive::ObjectId a = place(QPointF(50, 50));
    const Archive::ObjectId b = place(QPointF(60, 50));
    ASSERT_TRUE(nudge(idSet({a, b}), QPointF(1, 0)));
    ASSERT_TRUE(nudge(idSet({a, b}), QPointF(1, 2)));
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(at(a), QPointF(52, 52));
    stack().undo();
    EXPECT_EQ(at(a), QPointF(50, 50));
    EXPECT_EQ(at(b), QPointF(60, 50));
    stack().redo();
    EXPECT_EQ(at(b), QPointF(62, 52));

    // A set followed by a nudge of the same instances merges too.
    stack().clear();
    ASSERT_TRUE(push(
        std::make_unique<SetFixtureInstancePositionCommand>(idSet({a, b}), 80.0, std::nullopt)));
    ASSERT_TRUE(nudge(idSet({a, b}), QPointF(0, 5)));
    EXPECT_EQ(stack().count(), 1);
    // Another selection does not.
    ASSERT_TRUE(nudge(idSet({a}), QPointF(0, 5)));
    EXPECT_EQ(stack().count(), 2);
    stack().undo();
    stack().undo();
    EXPECT_EQ(at(a), QPointF(52, 52));
    EXPECT_EQ(at(b), QPointF(62, 52));
}

// The arrow keys on the plan move selected fixtures through the maker the undo services
// register for kind 4, and selected stations through the one for kind 50.
TEST_F(FixtureInstancePositionCommandsTest, TheCanvasNudgesPlacedFixturesWithTheOffsetCommand)
{
    registerUndoEngineServices();
    const Archive::ObjectId a = place(QPointF(50, 50));
    std::unique_ptr<ArchiveCommand> command =
        CanvasNudgeCommands::make(4, *engine, idSet({a}), QPointF(3, 0));
    ASSERT_NE(dynamic_cast<OffsetFixtureInstancePositionCommand*>(command.get()), nullptr);
    ASSERT_TRUE(push(std::move(command)));
    EXPECT_EQ(at(a), QPointF(53, 50));
    const std::unique_ptr<ArchiveCommand> stations =
        CanvasNudgeCommands::make(50, *engine, idSet({0}), QPointF(3, 0));
    EXPECT_NE(dynamic_cast<OffsetStationPositionCommand*>(stations.get()), nullptr);
}

TEST_F(FixtureInstancePositionCommandsTest, BadValuesAndMissingInstancesRecordNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const Archive::ObjectId a = place(QPointF(50, 50));
    EXPECT_FALSE(push(std::make_unique<SetFixtureInstancePositionCommand>(a, nan, std::nullopt)));
    EXPECT_FALSE(push(std::make_unique<SetFixtureInstancePositionCommand>(a, 10.0, infinity)));
    EXPECT_FALSE(nudge(idSet({a}), QPointF(nan, 1)));
    EXPECT_FALSE(nudge(idSet({a}), QPointF(-infinity, 0)));
    EXPECT_FALSE(
        push(std::make_unique<ReflectFixtureInstancesCommand>(idSet({a}), Qt::Horizontal, nan)));
    EXPECT_FALSE(push(std::make_unique<SetFixtureInstancePositionCommand>(a + 30, 10.0, 10.0)));
    EXPECT_FALSE(nudge(idSet({a + 30, 3999}), QPointF(1, 1)));
    EXPECT_FALSE(nudge(bitvector(), QPointF(1, 1)));
    EXPECT_FALSE(push(
        std::make_unique<DistributeFixtureInstancePositionsCommand>(bitvector(), Qt::Vertical)));
    EXPECT_FALSE(push(
        std::make_unique<SetFixtureInstancePositionCommand>(Archive::INVALID_OBJECT, 1.0, 1.0)));
    EXPECT_EQ(stack().count(), 0);
    EXPECT_EQ(at(a), QPointF(50, 50));
}

TEST_F(FixtureInstancePositionCommandsTest, AnInstanceGoneAfterTheCommandWasBuiltIsSkipped)
{
    const Archive::ObjectId a = place(QPointF(50, 50));
    const Archive::ObjectId b = place(QPointF(60, 50));
    auto command =
        std::make_unique<OffsetFixtureInstancePositionCommand>(idSet({a, b}), QPointF(5, 0));
    edit([&] { Archive::removeObject(4, Archive::findCurrentObject(4, b)); });
    ASSERT_TRUE(push(std::move(command)));
    EXPECT_EQ(at(a), QPointF(55, 50));
    stack().undo();
    EXPECT_EQ(at(a), QPointF(50, 50));
}

// The outline read for one instance serves the next ones of its space only while that space is
// unchanged: a narrower outline between two additions clamps the second move.
TEST_F(FixtureInstancePositionCommandsTest, ChangesClampAgainstTheSpaceAsItIsNow)
{
    const Archive::ObjectId a = place(QPointF(50, 50));
    const Archive::ObjectId b = place(QPointF(50, 60));
    FixtureInstancePositionChanges changes;
    changes.addOffset(a, QPointF(100, 0));
    edit([&] { Archive::editObject<Space>(space)->setOutline(QPolygonF(QRectF(0, 0, 100, 200))); });
    changes.addOffset(b, QPointF(100, 0));
    EXPECT_EQ(changes.positions().at(a), QPointF(150, 50));
    EXPECT_EQ(changes.positions().at(b), QPointF(100, 60));
}

} // namespace

// The array tool's own undo history over the real tool model, commands and undo manager: the
// tool's stack is on top exactly while the array painter state is active, edits of the same keys
// merge into one step, undoing the initialise step leaves the tool, and a commit past the
// capacity limit is dropped with the tool and its steps kept. The tool's painter rendered: the
// alert, limit and normal fills, also under a clip, the pens and the numbering path.
#include "property_models/array_creation_tool_property_model.h"
#include "property_models/property_model_engine_services.h"

#include "appengine/engine_project_test.h"

#include "plan/array_creation_tool.h"
#include "plan/array_creation_tool_labels.h"
#include "plan/array_creation_tool_painter.h"
#include "plan/array_creation_tool_undo_framework.h"

#include "widgets/tovik_style.h"

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/fixture_array_painter_state.h"
#include "appengine/selection_engine_services.h"
#include "appengine/tovik_context_manager.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_machine.h"
#include "appengine/usage_tracker.h"

#include "fixture_library/fixture_library.h"

#include "operations/fixture_model_operations.h"
#include "operations/layout_operations.h"
#include "operations/pendax_operations.h"
#include "operations/space_operations.h"
#include "operations/usage_capacity_counts.h"

#include "project/pendax_project_resource_manager.h"

#include "model/fixture.h"
#include "model/fixture_model.h"
#include "model/space.h"

#include "archive/const_object_ptr.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"
#include "archive/object_ptr.h"
#include "zelkor_widgets/plan_scene.h"
#include "zelkor_widgets/plan_tool_tip.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace ArrayToolUndoTest {

using Key = FixtureArray::Key;

class ArrayToolUndoTest : public EngineTest::EngineProjectTest
{
protected:
    void SetUp() override
    {
        EngineTest::EngineProjectTest::SetUp();
        model = engineArrayCreationToolModel(*engine);
        undo = engineUndoManager(*engine);
        ASSERT_NE(model, nullptr);
        ASSERT_NE(undo, nullptr);
        tool = std::make_unique<ArrayCreationTool>(*engine, scene);
        PendaxOperations::setCapacityCounts(&capacityCounts);
    }

    void TearDown() override
    {
        PendaxOperations::setCapacityCounts(nullptr);
        tool.reset();
        EngineTest::EngineProjectTest::TearDown();
    }

    void registerServices() override
    {
        registerSelectionEngineServices();
        registerUndoEngineServices();
        registerPropertyModelEngineServices();
    }

    static void settle()
    {
        for (int round = 0; round < 5; ++round)
            QCoreApplication::processEvents();
    }

    // A layout over its root space, space 1 of 3000 x 2000 at (1000, 500), and a type of the
    // given number of 10 mm elements in the library and the project.
    void addPlanAndType(int elements)
    {
        FixtureModel type;
        type.spec().key = typeKey;
        type.spec().modelClass = 1;
        type.spec().elementWidth = 10;
        type.spec().elementHeight = 10;
        type.spec().geometry.clear();
        std::vector<FixtureModelElement> cells(static_cast<std::size_t>(elements));
        for (int i = 0; i < elements; ++i) {
            type.spec().geometry.emplace_back((i % 10) * 65536, (i / 10) * 65536);
            cells[std::size_t(i)].patchPoints = {PatchPointData(0, 1)};
        }
        type.setElements(cells);
        engine->fixtureLibrary().addModel(type, FixtureLibraryTypes::Custom, QString());
        Archive::EditTransaction transaction(project->databaseId());
        UsageTracker::ensureUsageRecords(project->databaseId());
        auto resources = Archive::ObjectPtr<PendaxProjectResourceManager>::edit(
            PendaxProjectResourceManager::fixedId);
        PendaxOperations::createLayout(false, *resources);
        space = PendaxOperations::createSpace(QPointF(1000, 500),
                                              QPolygonF(QRectF(0, 0, 3000, 2000)), 0);
        PendaxOperations::addFixtureModel(engine->fixtureLibrary(), type);
        transaction.commit();
    }

    // The painter state entered over the space, the type chosen and the drag ended.
    void startArray(int elements = 1)
    {
        addPlanAndType(elements);
        activate();
        // Fixtures are placed in the fixtures' context, which selecting the new ones keeps.
        engine->contextManager().setContext(1);
        settle();
        TovikStateMachine& machine = engine->stateMachine();
        machine.postEvent(new ActivateFixturePainterEvent);
        settle();
        machine.postEvent(new ActivateFixtureArrayPainterEvent);
        settle();
        ASSERT_TRUE(machine.fixtureArrayPainter()->active());
        tool->start(space);
        ASSERT_TRUE(model->setValue(Key::FixtureTypeKey, QVariant::fromValue(typeKey)));
        ASSERT_TRUE(model->setValue(Key::LocalPositionKey, QPointF(1500, 1000)));
        ASSERT_TRUE(tool->undoFramework().pushInitialise());
    }

    int fixtureCount() const
    {
        int count = 0;
        Archive::ObjectIterator<Fixture> it(project->databaseId());
        while (it.next())
            ++count;
        return count;
    }

    QUndoStack& own() { return tool->undoFramework().stack(); }

    static QImage image()
    {
        QImage image(1400, 600, QImage::Format_ARGB32);
        image.fill(Qt::white);
        return image;
    }

    // The fixtures painted with the array's centre at (700, 300), under the program's style
    // unless told otherwise; `prepare` may clip the painter in plan coordinates.
    QImage render(const std::function<void(QPainter&)>& prepare = {}, bool programStyle = true)
    {
        QStyle* previous = QApplication::style();
        const QString previousName = previous->objectName();
        QApplication::setStyle(programStyle ? makeStyle() : QStyleFactory::create("Fusion"));
        QPalette palette;
        palette.setColor(QPalette::Text, textColour);
        palette.setColor(QPalette::AlternateBase, QColor(0, 0, 200));
        palette.setColor(QPalette::WindowText, windowTextColour);
        QImage result = image();
        {
            QPainter painter(&result);
            painter.translate(QPointF(700, 300) - model->value(Key::GlobalPositionKey).toPointF());
            if (prepare)
                prepare(painter);
            tool->painter().paintFixtures(painter, palette);
        }
        QApplication::setStyle(QStyleFactory::create(previousName));
        return result;
    }

    // The program's style over a theme that gives the alert colour.
    TovikStyle* makeStyle()
    {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(QStringLiteral("theme"));
        QFile file(dir.filePath(QStringLiteral("theme/palette.csv")));
        if (file.open(QIODevice::WriteOnly))
            file.write(QStringLiteral("Negative, %1, %1\n").arg(alertColour.name()).toUtf8());
        file.close();
        const QStringList saved = QDir::searchPaths(QStringLiteral("vlrn"));
        QDir::setSearchPaths(QStringLiteral("vlrn"), {dir.path()});
        auto* style = new TovikStyle;
        QDir::setSearchPaths(QStringLiteral("vlrn"), saved);
        EXPECT_EQ(style->colour(TovikStyle::Negative), alertColour);
        return style;
    }

    // The pixel at an offset from the centre of placement i.
    QPoint pixelOf(int i, const QPointF& offset) const
    {
        return (QPointF(700, 300) + model->placements()[std::size_t(i)].offset + offset).toPoint();
    }

    // The alternate base colour at half opacity over white.
    static QColor normalFill() { return QColor(127, 127, 227); }

    const QColor textColour{200, 0, 0};
    const QColor windowTextColour{0, 150, 0};
    const QColor alertColour{192, 128, 0};

    UsageCapacityCounts capacityCounts;
    const FixtureModelKey typeKey{5, 7, 1};
    std::uint32_t space = 0;
    PlanScene scene;
    ArrayCreationToolPropertyModel* model = nullptr;
    TovikUndoManager* undo = nullptr;
    std::unique_ptr<ArrayCreationTool> tool;
};

TEST_F(ArrayToolUndoTest, TheToolsStackIsOnTopExactlyWhileThePainterStateIs)
{
    startArray();
    EXPECT_EQ(undo->activeStack(), &own());
    EXPECT_TRUE(tool->undoFramework().isActive());
    ASSERT_EQ(own().count(), 1);
    EXPECT_EQ(own().text(0), QStringLiteral("Initialise array tool"));

    engine->stateMachine().fixtureArrayPainter()->cancelAction()->trigger();
    settle();
    EXPECT_FALSE(engine->stateMachine().fixtureArrayPainter()->active());
    EXPECT_TRUE(engine->stateMachine().endingArrayPainterState()->active());
    EXPECT_EQ(undo->activeStack(), &undo->projectStack());
    EXPECT_EQ(own().count(), 0) << "the history does not outlive the tool";
    EXPECT_EQ(fixtureCount(), 0);
}

TEST_F(ArrayToolUndoTest, EditsOfTheSameKeysMergeAndUndoingTheInitialiseStepLeavesTheTool)
{
    startArray();
    const int width = model->value(Key::FixtureWidthKey).toInt();
    ASSERT_TRUE(model->setValue(Key::FixtureWidthKey, 200));
    ASSERT_TRUE(model->setValue(Key::FixtureWidthKey, 300));
    ASSERT_EQ(own().count(), 2);
    EXPECT_EQ(own().text(1), QStringLiteral("Set array property: Fixture Width"));
    EXPECT_FALSE(model->setValue(Key::FixtureWidthKey, 300)) << "the current value";
    EXPECT_FALSE(model->setValue(Key::AngleKey, 360));
    EXPECT_TRUE(model->setValues({{Key::XSpacingKey, 10.0}, {Key::YSpacingKey, 20.0}}));
    ASSERT_EQ(own().count(), 3);
    EXPECT_EQ(own().text(2), QStringLiteral("Set array property values"));

    own().undo();
    own().undo();
    EXPECT_EQ(model->value(Key::FixtureWidthKey).toInt(), width) << "back before the first edit";
    own().undo();
    settle();
    EXPECT_FALSE(engine->stateMachine().fixtureArrayPainter()->active());
    EXPECT_EQ(fixtureCount(), 0);
}

TEST_F(ArrayToolUndoTest, ACommitPastTheLimitIsDroppedAndTheToolKeepsItsSteps)
{
    // 250 elements a fixture leave room for 8 fixtures of the 2000 element places.
    startArray(250);
    ASSERT_EQ(model->errorStatus().limit(), 8u);
    ASSERT_TRUE(model->setValue(Key::SizeKey, QSize(10, 1)));
    EXPECT_TRUE(model->errorStatus().exceedsLimit());
    const int steps = own().count();
    EXPECT_FALSE(tool->undoFramework().commit());
    EXPECT_EQ(own().count(), steps);
    EXPECT_EQ(undo->activeStack(), &own());
    EXPECT_EQ(undo->projectStack().count(), 0);
    EXPECT_TRUE(engine->stateMachine().fixtureArrayPainter()->active());
}

// Fixtures past the limit are filled in the text colour; the pens take the window text colour
// while the space has none.
TEST_F(ArrayToolUndoTest, ThePainterFillsFixturesPastTheLimitInTheTextColour)
{
    startArray(250);
    ASSERT_TRUE(model->setValue(Key::SizeKey, QSize(10, 1)));
    ASSERT_EQ(model->placements().size(), 10u);
    const QSizeF footprint = model->value(Key::FixtureSizeKey).toSizeF();
    EXPECT_EQ(tool->painter().spaceColour(), 0u);

    const QImage image = render();
    // A point of each fixture off the numbering path.
    const auto sample = [&](int i) {
        return image.pixelColor(pixelOf(i, QPointF(footprint.width() / 4, footprint.height() / 4)));
    };
    EXPECT_NE(sample(7), textColour);
    EXPECT_EQ(sample(8), textColour);
    EXPECT_EQ(sample(9), textColour);
    EXPECT_EQ(image.pixelColor(pixelOf(3, QPointF(0, footprint.height() / 2))), windowTextColour)
        << "the window text pen";
}

// Two fixtures a pitch of 110 apart, the first outside the space's left edge and the second
// inside it.
class ArrayToolPainterTest : public ArrayToolUndoTest
{
protected:
    void SetUp() override
    {
        ArrayToolUndoTest::SetUp();
        startArray();
        ASSERT_TRUE(model->setValue(Key::XSpacingKey, 100.0));
        ASSERT_TRUE(model->setValue(Key::SizeKey, QSize(2, 1)));
        ASSERT_TRUE(model->setValue(Key::LocalPositionKey, QPointF(5, 1000)));
        ASSERT_EQ(model->placements().size(), 2u);
        const QPointF local = model->value(Key::LocalPositionKey).toPointF();
        ASSERT_FALSE(model->errorStatus().contains(model->placements()[0].offset + local));
        ASSERT_TRUE(model->errorStatus().contains(model->placements()[1].offset + local));
        ASSERT_EQ(tool->painter().spaceColour(), 0u);
        footprint = model->value(Key::FixtureSizeKey).toSizeF();
    }

    // A point of the fixture off the numbering path.
    QColor fillOf(const QImage& image, int i) const
    {
        return image.pixelColor(pixelOf(i, QPointF(footprint.width() / 4, footprint.height() / 4)));
    }

    QSizeF footprint;
};

TEST_F(ArrayToolPainterTest, AFixtureOutsideTheSpaceIsInTheAlertColourAndTheNextIsNormal)
{
    const QImage image = render();
    EXPECT_EQ(fillOf(image, 0), alertColour);
    EXPECT_EQ(fillOf(image, 1), normalFill());
}

// Under a clip that leaves the outside fixture unexposed, the next one still has the normal fill.
TEST_F(ArrayToolPainterTest, AnUnexposedOutsideFixtureLeavesTheNextInTheNormalFill)
{
    const QPointF second = model->placements()[1].offset;
    const QRectF exposed(second - QPointF(40, 40), QSizeF(80, 80));
    const QImage image = render([&](QPainter& painter) {
        painter.setClipRect(exposed.translated(model->value(Key::GlobalPositionKey).toPointF()));
    });
    EXPECT_EQ(fillOf(image, 0), QColor(Qt::white)) << "clipped out";
    EXPECT_EQ(fillOf(image, 1), normalFill());
}

// Without a space colour the numbering path is only the dotted text colour line: between the
// fixtures its gaps show the background.
TEST_F(ArrayToolPainterTest, WithoutASpaceColourTheNumberingPathIsDottedOnly)
{
    const QImage image = render();
    const QPoint from = pixelOf(0, QPointF(footprint.width(), 0));
    const QPoint to = pixelOf(1, QPointF(-footprint.width(), 0));
    int dots = 0;
    int gaps = 0;
    for (int x = from.x(); x <= to.x(); ++x) {
        const QColor colour = image.pixelColor(x, from.y());
        if (colour == textColour)
            ++dots;
        else if (colour == QColor(Qt::white))
            ++gaps;
        else
            ADD_FAILURE() << "x " << x << ": " << colour.name().toStdString();
    }
    EXPECT_GT(dots, 10);
    EXPECT_GT(gaps, 10);
}

TEST_F(ArrayToolPainterTest, NothingIsDrawnUnderAnotherStyle)
{
    QImage blank(image().size(), QImage::Format_ARGB32);
    blank.fill(Qt::white);
    EXPECT_EQ(render({}, false), blank);
}

// The dimension labels belong to grids: the circle state takes them off the plan, the
// rectangle state brings them back.
TEST_F(ArrayToolUndoTest, CirclesHideTheDimensionLabels)
{
    startArray();
    TovikStateMachine& machine = engine->stateMachine();
    ASSERT_TRUE(machine.rectangularFixtureArrayPainter()->active());
    ArrayCreationToolLabels& labels = tool->labels();
    EXPECT_TRUE(labels.isVisible());
    EXPECT_EQ(labels.sizeLabel().scene(), &scene);

    machine.postEvent(new ActivateCircleFixtureArrayPainterEvent);
    settle();
    ASSERT_TRUE(machine.circularFixtureArrayPainter()->active());
    EXPECT_FALSE(labels.isVisible());
    EXPECT_EQ(labels.positionLabel().scene(), nullptr);
    EXPECT_EQ(labels.sizeLabel().scene(), nullptr);

    machine.postEvent(new ActivateRectangleFixtureArrayPainterEvent);
    settle();
    EXPECT_TRUE(labels.isVisible());
    EXPECT_EQ(labels.positionLabel().scene(), &scene);
}

TEST_F(ArrayToolUndoTest, CommitCreatesTheFixturesInOneProjectStepAndEndsTheTool)
{
    startArray();
    ASSERT_TRUE(model->setValue(Key::SizeKey, QSize(3, 2)));
    engine->stateMachine().fixtureArrayPainter()->commitAction()->trigger();
    settle();
    EXPECT_EQ(fixtureCount(), 6);
    ASSERT_EQ(undo->projectStack().count(), 1);
    EXPECT_EQ(undo->projectStack().text(0), QStringLiteral("Create Fixture Array"));
    EXPECT_TRUE(engine->stateMachine().endingArrayPainterState()->active());
    EXPECT_EQ(undo->activeStack(), &undo->projectStack());
}

TEST_F(ArrayToolUndoTest, ARefusedCommitPutsTheToolsStackBackOnTop)
{
    startArray();
    // The space goes while the array is laid out: the command refuses.
    {
        Archive::EditTransaction transaction(project->databaseId());
        Archive::removeObject(45,
                              Archive::ConstObjectPtr<Space>::find(space, project->databaseId()),
                              project->databaseId());
        transaction.commit();
    }
    EXPECT_FALSE(tool->undoFramework().commit());
    EXPECT_EQ(undo->activeStack(), &own());
    EXPECT_EQ(undo->projectStack().count(), 0);
    EXPECT_TRUE(engine->stateMachine().fixtureArrayPainter()->active());
}

} // namespace ArrayToolUndoTest

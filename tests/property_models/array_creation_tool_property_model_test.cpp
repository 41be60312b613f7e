// The array tool's property model over a real engine and project: placement tables of both
// shapes, flags and names, edits that change nothing, refused values, the state texts and the
// commit action, the painter state's set-up and reset, routing through the tool's undo
// framework, and the member's canvas size and reset.
#include "property_models/array_creation_tool_property_model.h"
#include "property_models/property_model_engine_services.h"

#include "appengine/engine_project_test.h"

#include "models/item_model_engine_services.h"
#include "plan/array_creation_tool_undo_access.h"
#include "plan/plan_editor_engine_services.h"
#include "plan/property_change_batch.h"
#include "widgets/fixture_painter_access.h"

#include "appengine/fixture_array_painter_state.h"
#include "appengine/selection_engine_services.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_machine.h"

#include "fixture_library/fixture_library.h"

#include "operations/layout_operations.h"
#include "operations/space_operations.h"

#include "project/pendax_project_resource_manager.h"

#include "model/fixture_model.h"

#include "appengine/usage_tracker.h"

#include "archive/array_change_signal.h"
#include "archive/object_ptr.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ArrayCreationToolPropertyModelTest {

using Key = FixtureArray::Key;
using Cells = std::vector<QPoint>;

// An undo framework double that records what the model hands it.
class UndoDouble : public ArrayCreationToolUndoAccess
{
public:
    bool isActive() const override { return active; }
    bool pushProperty(int key, const QVariant& value) override
    {
        pushed.push_back({{key, value}});
        return answer;
    }
    bool pushProperties(const PropertyChangeMap& values) override
    {
        pushed.push_back(values);
        return answer;
    }
    bool active = true;
    bool answer = true;
    std::vector<PropertyChangeMap> pushed;
};

class ArrayModelTest : public EngineTest::EngineProjectTest
{
protected:
    void SetUp() override
    {
        EngineTest::EngineProjectTest::SetUp();
        addLayoutAndSpace();
        addLibraryType();
        model = engineArrayCreationToolModel(*engine);
        ASSERT_NE(model, nullptr);
        connect();
    }

    void registerServices() override
    {
        registerSelectionEngineServices();
        registerPropertyModelEngineServices();
    }

    // Layout 0 of 5000 x 4000 over its root space, and space 1 of 2000 x 1000 at (1000, 500).
    void addLayoutAndSpace()
    {
        Archive::EditTransaction transaction(project->databaseId());
        UsageTracker::ensureUsageRecords(project->databaseId());
        auto resources = Archive::ObjectPtr<PendaxProjectResourceManager>::edit(
            PendaxProjectResourceManager::fixedId);
        ASSERT_EQ(PendaxOperations::createLayout(false, *resources), 0u);
        QSize size(5000, 4000);
        PendaxOperations::swapLayoutSize(0, size);
        space = PendaxOperations::createSpace(QPointF(1000, 500),
                                              QPolygonF(QRectF(0, 0, 2000, 1000)), 0);
        transaction.commit();
    }

    // A type of two elements side by side, 100 x 50 each: the fixture footprint is 200 x 50.
    void addLibraryType()
    {
        FixtureModel type;
        type.spec().key = typeKey;
        type.spec().elementWidth = 100;
        type.spec().elementHeight = 50;
        type.spec().elementShape = ElementShapeSquare;
        type.spec().geometry = {{0, 0}, {65536, 0}};
        engine->fixtureLibrary().addModel(type, FixtureLibraryTypes::Custom, QString());
    }

    void connect()
    {
        QObject::connect(model, &AbstractPropertyModel::valueChanged,
                         [this](int key, const QVariant&) { changedKeys.push_back(key); });
        QObject::connect(model, &ArrayCreationToolPropertyModel::multipleValuesChanged,
                         [this](const PropertyChangeMap& values) { batches.push_back(values); });
    }

    void useType()
    {
        ASSERT_TRUE(model->setValue(Key::FixtureTypeKey, QVariant::fromValue(typeKey)));
    }

    static void settle()
    {
        for (int round = 0; round < 5; ++round)
            QCoreApplication::processEvents();
    }

    void enterArrayPainter()
    {
        activate();
        TovikStateMachine& machine = engine->stateMachine();
        machine.postEvent(new ActivateFixturePainterEvent);
        settle();
        machine.postEvent(new ActivateFixtureArrayPainterEvent);
        settle();
        ASSERT_TRUE(machine.configuration().contains(machine.fixtureArrayPainter()));
    }

    void enterCircle()
    {
        enterArrayPainter();
        EXPECT_TRUE(model->setValue(Key::ShapeKey, QVariant::fromValue(FixtureArray::Circle)));
        settle();
        ASSERT_EQ(model->fixtureArray().shape, FixtureArray::Circle);
    }

    // The grid cells of the placements, with the 200 x 50 pitch of the library type.
    Cells cells() const
    {
        const FixtureArray& array = model->fixtureArray();
        Cells found;
        for (const FixtureArrayPosition& at : model->placements())
            found.emplace_back(int(std::lround(at.offset.x() / 200 + (array.width - 1) / 2.0)),
                               int(std::lround(at.offset.y() / 50 + (array.height - 1) / 2.0)));
        return found;
    }

    QString tip() const { return model->stateText().tip(); }
    bool commitEnabled() const
    {
        return engine->stateMachine().fixtureArrayPainter()->commitAction()->isEnabled();
    }

    const FixtureModelKey typeKey{5, 7, 1};
    std::uint32_t space = 0;
    ArrayCreationToolPropertyModel* model = nullptr;
    std::vector<int> changedKeys;
    std::vector<PropertyChangeMap> batches;
};

TEST_F(ArrayModelTest, TheMemberAnswersThroughBothAccesses)
{
    EXPECT_EQ(ArrayCreationToolModelAccess::of(*engine), model);
    EXPECT_EQ(FixtureArrayPropertyTarget::of(*engine), model);
    EXPECT_EQ(&model->propertyModel(), model);
    EXPECT_EQ(model->spaceModel(), nullptr);
}

TEST_F(ArrayModelTest, ATypeGivesTheFixtureSizeAndFootprint)
{
    useType();
    EXPECT_EQ(model->value(Key::FixtureDimensionsKey).toSize(), QSize(100, 50));
    EXPECT_EQ(model->value(Key::FixtureSizeKey).toSize(), QSize(200, 50));
    EXPECT_EQ(model->value(Key::FixtureTypeKey).value<FixtureModelKey>(), typeKey);
    for (int key : {3, 4, 5, 6, 7})
        EXPECT_NE(std::find(changedKeys.begin(), changedKeys.end(), key), changedKeys.end()) << key;
}

TEST_F(ArrayModelTest, RectanglesAreNumberedFromTheStartCornerInTheDirection)
{
    useType();
    ASSERT_TRUE(model->setValue(Key::SizeKey, QSize(3, 2)));
    struct Case
    {
        int corner;
        FixtureArray::Direction direction;
        Cells cells;
    };
    const Case cases[] = {
        {3, FixtureArray::HorizontalSnake, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}}},
        {3, FixtureArray::HorizontalParallel, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}},
        {12, FixtureArray::VerticalSnake, {{2, 1}, {2, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}},
        {6, FixtureArray::HorizontalSnake, {{0, 1}, {1, 1}, {2, 1}, {2, 0}, {1, 0}, {0, 0}}},
        {9, FixtureArray::VerticalParallel, {{2, 0}, {2, 1}, {1, 0}, {1, 1}, {0, 0}, {0, 1}}},
        // Single edges stand for the corner they begin.
        {1, FixtureArray::HorizontalParallel, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}},
        {8, FixtureArray::HorizontalParallel, {{2, 1}, {1, 1}, {0, 1}, {2, 0}, {1, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        model->applyValue(Key::StartCornerKey, QVariant::fromValue(Zelkor::Edge(c.corner)));
        model->applyValue(Key::DirectionKey, QVariant::fromValue(c.direction));
        EXPECT_EQ(cells(), c.cells) << "corner " << c.corner << " direction " << c.direction;
    }
}

TEST_F(ArrayModelTest, ARectangleIsCentredAndTurnedByTheAngle)
{
    useType();
    ASSERT_TRUE(model->setValue(Key::SizeKey, QSize(2, 1)));
    ASSERT_TRUE(model->setValue(Key::XSpacingKey, 20.0));
    ASSERT_TRUE(model->setValue(Key::AngleKey, 90));
    ASSERT_TRUE(model->setValue(Key::FixtureAngleKey, 30));
    const auto& placements = model->placements();
    ASSERT_EQ(placements.size(), 2u);
    // Pitch 220: the cells lie 110 to either side, turned to the vertical.
    EXPECT_NEAR(placements[0].offset.x(), 0, 1e-9);
    EXPECT_NEAR(placements[0].offset.y(), -110, 1e-9);
    EXPECT_NEAR(placements[1].offset.y(), 110, 1e-9);
    EXPECT_EQ(placements[0].angle, 120);
}

TEST_F(ArrayModelTest, CirclesStartAboveTheCentreAndTurnWithTheDirection)
{
    enterCircle();
    EXPECT_EQ(model->fixtureArray().direction, FixtureArray::Clockwise);
    ASSERT_TRUE(model->applyValue(Key::RadiusKey, 100.0));
    ASSERT_TRUE(model->applyValue(Key::WidthKey, 4));
    const std::vector<QPointF> clockwise = {{0, -100}, {100, 0}, {0, 100}, {-100, 0}};
    const std::vector<double> angles = {0, 90, 180, 270};
    ASSERT_EQ(model->placements().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(model->placements()[i].offset.x(), clockwise[i].x(), 1e-9) << i;
        EXPECT_NEAR(model->placements()[i].offset.y(), clockwise[i].y(), 1e-9) << i;
        EXPECT_EQ(model->placements()[i].angle, angles[i]) << i;
    }
    ASSERT_TRUE(
        model->applyValue(Key::DirectionKey, QVariant::fromValue(FixtureArray::Anticlockwise)));
    ASSERT_TRUE(model->applyValue(Key::FixtureAngleKey, 10));
    const std::vector<QPointF> anticlockwise = {{0, -100}, {-100, 0}, {0, 100}, {100, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(model->placements()[i].offset.x(), anticlockwise[i].x(), 1e-9) << i;
        EXPECT_NEAR(model->placements()[i].offset.y(), anticlockwise[i].y(), 1e-9) << i;
    }
    EXPECT_EQ(model->placements()[1].angle, -80);
}

TEST_F(ArrayModelTest, FlagsFollowTheShape)
{
    for (int key : {15, 17, 18, 22})
        EXPECT_EQ(model->flags(key), AbstractPropertyModel::Flags(3)) << key;
    EXPECT_EQ(model->flags(19), AbstractPropertyModel::Flags());
    enterCircle();
    for (int key : {15, 17, 18, 22})
        EXPECT_EQ(model->flags(key), AbstractPropertyModel::Flags()) << key;
    EXPECT_EQ(model->flags(19), AbstractPropertyModel::Flags(3));
    EXPECT_EQ(model->flags(14), AbstractPropertyModel::Flags(3));
}

TEST_F(ArrayModelTest, KeysAndNames)
{
    std::vector<int> expected;
    for (int key = 2; key <= 23; ++key)
        expected.push_back(key);
    EXPECT_EQ(model->propertyIds(), expected);
    EXPECT_EQ(model->propertyName(5), QStringLiteral("Fixture Width"));
    EXPECT_EQ(model->propertyName(12), QStringLiteral("Global Position"));
    EXPECT_TRUE(model->propertyName(1).isEmpty());
    EXPECT_TRUE(model->propertyName(4).isEmpty());
    EXPECT_FALSE(model->value(24).isValid());
}

TEST_F(ArrayModelTest, AnEqualValueChangesNothingAndSaysNothing)
{
    useType();
    ASSERT_TRUE(model->setValue(Key::SpaceKey, space));
    changedKeys.clear();
    const std::pair<int, QVariant> current[] = {
        {0, space},
        {0, int(space)},
        {2, QVariant::fromValue(FixtureArray::Rectangle)},
        {2, 0},
        {3, QVariant::fromValue(typeKey)},
        {5, 100},
        {11, model->value(11)},
        {12, model->value(12)},
        {13, QSize(1, 1)},
        {14, 1},
        {16, QSizeF(0, 0)},
        {19, 0.0},
        {20, 0},
        {22, QVariant::fromValue(Zelkor::Edge(3))},
        {22, 3},
        {23, 0},
    };
    for (const auto& [key, value] : current)
        EXPECT_FALSE(model->setValue(key, value)) << key;
    EXPECT_FALSE(model->applyValues({{9, model->value(9)}, {14, 1}}));
    EXPECT_TRUE(changedKeys.empty());
    EXPECT_TRUE(batches.empty());
}

TEST_F(ArrayModelTest, BadValuesAreRefusedAndLeaveTheArray)
{
    useType();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const std::pair<int, QVariant> refused[] = {
        {5, -1},
        {6, nan},
        {9, nan},
        {10, infinity},
        {9, QStringLiteral("north")},
        {11, QPointF(nan, 0)},
        {12, QPointF(0, infinity)},
        {12, QStringLiteral("here")},
        {13, QSize(-1, 2)},
        {14, -3},
        {15, nan},
        {14, QStringLiteral("many")},
        {16, QSizeF(-5, 0)},
        {17, -1.0},
        {18, infinity},
        {19, 0.0},
        {19, -4.0},
        {19, infinity},
        {20, 360},
        {20, nan},
        {21, -1},
        {20, 1e30},
        {22, 5},
        {22, 0},
        {22, 15},
        {23, 5},
        {3, 7},
        {0, QStringLiteral("lobby")},
    };
    const FixtureArray before = model->fixtureArray();
    changedKeys.clear();
    for (const auto& [key, value] : refused)
        EXPECT_FALSE(model->setValue(key, value)) << key << " " << value.toString().toStdString();
    EXPECT_FALSE(model->setValues({{14, 3}, {19, nan}}));
    EXPECT_TRUE(changedKeys.empty());
    EXPECT_EQ(model->fixtureArray().width, before.width);
    EXPECT_EQ(model->fixtureArray().fixtureWidth, before.fixtureWidth);
    EXPECT_EQ(model->fixtureArray().localPosition, before.localPosition);
    EXPECT_EQ(model->fixtureArray().startCorner, before.startCorner);
}

TEST_F(ArrayModelTest, AStartCornerTheWalkDoesNotKnowGivesNoPlacements)
{
    // Commands apply without checks: an unknown corner must not stop the program.
    EXPECT_TRUE(model->applyValue(Key::StartCornerKey, QVariant::fromValue(Zelkor::Edge(5))));
    EXPECT_TRUE(model->placements().empty());
    EXPECT_TRUE(model->applyValue(Key::StartCornerKey, QVariant::fromValue(Zelkor::Edge(12))));
    EXPECT_EQ(model->placements().size(), 1u);
}

TEST_F(ArrayModelTest, HugeCountsStopAtTheInstanceCapacity)
{
    ASSERT_TRUE(model->setValue(Key::SizeKey, QSize(INT32_MAX, INT32_MAX)));
    EXPECT_EQ(model->placements().size(),
              std::size_t(ArrayCreationToolPropertyModel::maximumPlacements));
    EXPECT_TRUE(model->errorStatus().exceedsLimit());
    ASSERT_TRUE(model->setValue(Key::WidthKey, 0));
    EXPECT_TRUE(model->placements().empty());
    EXPECT_EQ(FixtureArray::fixtureCount(model->fixtureArray()), 0);
}

TEST_F(ArrayModelTest, TheShapePostsItsEventAndTheStateSetsIt)
{
    enterArrayPainter();
    EXPECT_EQ(model->fixtureArray().shape, FixtureArray::Rectangle);
    EXPECT_TRUE(model->setValue(Key::ShapeKey, QVariant::fromValue(FixtureArray::Circle)));
    EXPECT_EQ(model->fixtureArray().shape, FixtureArray::Rectangle);
    settle();
    EXPECT_EQ(model->fixtureArray().shape, FixtureArray::Circle);
    EXPECT_EQ(model->fixtureArray().direction, FixtureArray::Clockwise);
    EXPECT_FALSE(model->applyValue(Key::ShapeKey, 7));
    EXPECT_TRUE(model->setValue(Key::ShapeKey, 0));
    settle();
    EXPECT_EQ(model->fixtureArray().shape, FixtureArray::Rectangle);
    EXPECT_EQ(model->fixtureArray().direction, FixtureArray::HorizontalSnake);
}

TEST_F(ArrayModelTest, ASpaceChangeKeepsTheArrayWhereItIs)
{
    ASSERT_TRUE(model->setValue(Key::SpaceKey, 0));
    ASSERT_TRUE(model->setValue(Key::LocalPositionKey, QPointF(1200, 700)));
    const QPointF global = model->value(Key::GlobalPositionKey).toPointF();
    EXPECT_EQ(global, QPointF(1200, 700));
    changedKeys.clear();
    ASSERT_TRUE(model->setValue(Key::SpaceKey, space));
    EXPECT_EQ(model->value(Key::LocalPositionKey).toPointF(), QPointF(200, 200));
    EXPECT_EQ(model->value(Key::GlobalPositionKey).toPointF(), global);
    EXPECT_EQ(changedKeys, (std::vector<int>{0, 11}));
    EXPECT_FALSE(model->setValue(Key::SpaceKey, space));
    // A global point becomes the local one in the array's space.
    ASSERT_TRUE(model->setValue(Key::GlobalPositionKey, QPointF(1500, 600)));
    EXPECT_EQ(model->value(Key::LocalPositionKey).toPointF(), QPointF(500, 100));
    EXPECT_TRUE(model->acceptedSpaceIds().test(space));
}

TEST_F(ArrayModelTest, OffsetsMoveTheArrayByTheirVector)
{
    ASSERT_TRUE(model->setValue(Key::SpaceKey, space));
    ASSERT_TRUE(model->setValue(Key::LocalPositionKey, QPointF(100, 100)));
    EXPECT_TRUE(model->offsetValue(Key::GlobalPositionKey, QPointF(30, -20)));
    EXPECT_EQ(model->value(Key::LocalPositionKey).toPointF(), QPointF(130, 80));
    EXPECT_TRUE(model->offsetValue(Key::XKey, 5.0));
    EXPECT_TRUE(model->offsetValue(Key::XSpacingKey, 7.0));
    EXPECT_EQ(model->value(Key::XKey).toDouble(), 135);
    EXPECT_EQ(model->value(Key::XSpacingKey).toDouble(), 7);
    EXPECT_FALSE(model->offsetValue(Key::WidthKey, 1));
}

TEST_F(ArrayModelTest, TheStateTextsAndCommitFollowTheFlags)
{
    enterArrayPainter();
    ASSERT_TRUE(model->setValue(Key::SpaceKey, space));
    ASSERT_TRUE(model->setValue(Key::LocalPositionKey, QPointF(500, 500)));
    useType(); // not in the project: no fixture of it may be created
    EXPECT_EQ(model->stateText().title(), QStringLiteral("Painting fixture array..."));
    EXPECT_EQ(tip(), QStringLiteral("Exceeded maximum number of fixtures."));
    EXPECT_FALSE(commitEnabled());
    ASSERT_TRUE(model->setValue(Key::LocalPositionKey, QPointF(-500, 0)));
    EXPECT_EQ(
        tip(),
        QStringLiteral(
            "Exceeded maximum number of fixtures, and a fixture is outside the parent space."));
    ASSERT_TRUE(model->setValue(Key::WidthKey, 0));
    ASSERT_TRUE(model->setValue(Key::WidthKey, 1));
    ASSERT_TRUE(model->setValue(Key::WidthKey, 0));
    EXPECT_TRUE(tip().isEmpty());
    EXPECT_TRUE(commitEnabled());
    ASSERT_TRUE(model->setValue(Key::SizeKey, QSize(0, 0)));
    ASSERT_TRUE(model->setValue(Key::SizeKey, QSize(1, 1)));
    EXPECT_FALSE(commitEnabled());
}

TEST_F(ArrayModelTest, LeavingThePainterResetsTheArray)
{
    enterArrayPainter();
    EXPECT_TRUE(model->isInitialising());
    ASSERT_TRUE(model->setValue(Key::SpaceKey, space));
    ASSERT_TRUE(model->setValue(Key::LocalPositionKey, QPointF(-500, 0)));
    ASSERT_TRUE(model->setValue(Key::SizeKey, QSize(3, 3)));
    ASSERT_TRUE(model->errorStatus().outsideSpace());
    EXPECT_FALSE(commitEnabled());
    engine->stateMachine().postEvent(new CommitAndCompleteFixtureArrayPainterEvent);
    settle();
    EXPECT_EQ(model->fixtureArray().width, 1);
    EXPECT_EQ(model->fixtureArray().height, 1);
    EXPECT_EQ(model->fixtureArray().radius, 0);
    EXPECT_EQ(model->fixtureArray().spaceId, 0);
    EXPECT_FALSE(model->errorStatus().outsideSpace());
    EXPECT_FALSE(model->errorStatus().exceedsLimit());
    // The next array starts with its commit open again.
    EXPECT_TRUE(commitEnabled());
    EXPECT_TRUE(tip().isEmpty());
}

TEST_F(ArrayModelTest, EditsGoThroughTheActiveUndoFrameworkOnceSetUp)
{
    UndoDouble undo;
    model->setUndoFramework(&undo);
    model->setInitialising(false);
    EXPECT_TRUE(model->setValue(Key::WidthKey, 4));
    EXPECT_EQ(model->fixtureArray().width, 1);
    undo.answer = false;
    EXPECT_FALSE(model->setValues({{14, 5}, {15, 2}}));
    ASSERT_EQ(undo.pushed.size(), 2u);
    EXPECT_EQ(undo.pushed[0], (PropertyChangeMap{{14, 4}}));
    EXPECT_EQ(undo.pushed[1], (PropertyChangeMap{{14, 5}, {15, 2}}));
    // A global point reaches the framework as the local one.
    ASSERT_TRUE(model->applyValue(Key::SpaceKey, space));
    model->setValue(Key::GlobalPositionKey, QPointF(1100, 600));
    ASSERT_EQ(undo.pushed.size(), 3u);
    EXPECT_EQ(undo.pushed[2].begin()->first, int(Key::LocalPositionKey));
    EXPECT_EQ(undo.pushed[2].begin()->second.toPointF(), QPointF(100, 100));

    model->setInitialising(true);
    EXPECT_TRUE(model->setValue(Key::WidthKey, 4));
    undo.active = false;
    model->setInitialising(false);
    EXPECT_TRUE(model->setValue(Key::HeightKey, 2));
    EXPECT_EQ(undo.pushed.size(), 3u);
    EXPECT_EQ(model->fixtureArray().width, 4);
    EXPECT_EQ(model->fixtureArray().height, 2);
    model->setUndoFramework(nullptr);
}

TEST_F(ArrayModelTest, ABatchAppliesAsOneAnnouncement)
{
    useType();
    changedKeys.clear();
    {
        PropertyChangeBatch batch(*model);
        batch.set(Key::WidthKey, 3);
        batch.set(Key::HeightKey, 1); // the current value
        batch.set(Key::AngleKey, 45);
    }
    EXPECT_TRUE(changedKeys.empty());
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0], (PropertyChangeMap{{14, 3}, {20, 45}}));
    EXPECT_EQ(model->placements().size(), 3u);
    // A batch with one refused value is dropped whole.
    {
        PropertyChangeBatch batch(*model);
        batch.set(Key::WidthKey, 5);
        batch.set(Key::RadiusKey, -1.0);
    }
    EXPECT_EQ(model->fixtureArray().width, 3);
}

TEST_F(ArrayModelTest, TheCanvasSizeFollowsTheLayoutAndDeactivationResets)
{
    activate();
    EXPECT_EQ(model->value(Key::AvailableExtentKey).toSize(), QSize(5000, 4000));
    ASSERT_TRUE(model->setValue(Key::WidthKey, 6));
    {
        Archive::EditTransaction transaction(project->databaseId());
        QSize size(6000, 3000);
        PendaxOperations::swapLayoutSize(0, size);
        transaction.commit();
    }
    // What the application's layout watch hands the engine after a commit.
    engine->onLayoutsChanged(Archive::ArrayChangeSignal(
        project->databaseId(), 23, std::make_shared<Archive::ArrayObjectChanges>()));
    EXPECT_EQ(model->value(Key::AvailableExtentKey).toSize(), QSize(6000, 3000));
    changedKeys.clear();
    deactivate();
    EXPECT_EQ(model->fixtureArray().width, 1);
    EXPECT_EQ(changedKeys, model->propertyIds());
}

} // namespace ArrayCreationToolPropertyModelTest

namespace ArrayCreationToolPropertyModelTest {

// With the application's fixture painter in its slot, the type being placed becomes the array's.
class ArrayModelWithPainterTest : public ArrayModelTest
{
protected:
    void registerServices() override
    {
        ArrayModelTest::registerServices();
        registerPlanEditorEngineServices();
    }
};

TEST_F(ArrayModelWithPainterTest, TheArrayTakesTheTypeThePainterPlaces)
{
    FixturePainterAccess* painter = FixturePainterAccess::of(*engine);
    ASSERT_NE(painter, nullptr);
    activate();
    painter->paintModel(typeKey, false);
    settle();
    EXPECT_EQ(model->fixtureArray().fixtureType, typeKey);
    EXPECT_EQ(model->value(Key::FixtureSizeKey).toSize(), QSize(200, 50));
    painter->stopPainting();
    settle();
    EXPECT_EQ(model->fixtureArray().fixtureType, typeKey) << "no type keeps the last one";
}

} // namespace ArrayCreationToolPropertyModelTest

namespace ArrayCreationToolPropertyModelTest {

// With the engine's space list in its slot, the tool's space list shows the spaces it reaches.
class ArrayModelWithSpaceListTest : public ArrayModelTest
{
protected:
    void registerServices() override
    {
        ArrayModelTest::registerServices();
        registerItemModelEngineServices();
    }
};

TEST_F(ArrayModelWithSpaceListTest, TheSpaceListFollowsTheSpacesTheArrayReaches)
{
    activate();
    QAbstractItemModel* spaces = model->spaceModel();
    ASSERT_NE(spaces, nullptr);
    const auto shown = [spaces] {
        std::vector<unsigned> ids;
        for (int row = 0; row < spaces->rowCount(); ++row)
            ids.push_back(spaces->index(row, 0).data(Qt::UserRole + 1).toUInt());
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    ASSERT_TRUE(model->setValue(Key::SpaceKey, 0u));
    ASSERT_TRUE(model->setValue(Key::GlobalPositionKey, QPointF(4500, 3500)));
    EXPECT_EQ(shown(), std::vector<unsigned>{0});
    ASSERT_TRUE(model->setValue(Key::GlobalPositionKey, QPointF(1500, 600)));
    EXPECT_EQ(shown(), (std::vector<unsigned>{0, space}));
    for (unsigned id : shown())
        EXPECT_TRUE(model->acceptedSpaceIds().test(id)) << id;
}

} // namespace ArrayCreationToolPropertyModelTest

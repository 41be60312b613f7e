// The fixture array vocabulary: counts, the value rules, the corner helpers, the names and the
// capacity and containment status.
#include "operations/space_test_database.h"

#include "commands/fixture_array.h"

#include "operations/capacity_checks.h"

#include "model/fixture_model.h"

#include "zelkor_widgets/abstract_property_model.h"

#include <QSignalSpy>
#include <QSize>
#include <QSizeF>

#include <cmath>
#include <map>

namespace FixtureArrayTest {

// A property model answering fixed values by key.
class ValueModel : public AbstractPropertyModel
{
public:
    QVariant value(int key) const override
    {
        auto found = values.find(key);
        return found == values.end() ? QVariant() : found->second;
    }
    std::map<int, QVariant> values;
};

FixtureArray arrayOf(FixtureArray::Shape shape, int width, int height)
{
    FixtureArray array;
    array.shape = shape;
    array.width = width;
    array.height = height;
    return array;
}

TEST(FixtureArrayVocabulary, FixtureCountFollowsTheShape)
{
    EXPECT_EQ(FixtureArray::fixtureCount(arrayOf(FixtureArray::Rectangle, 4, 3)), 12);
    EXPECT_EQ(FixtureArray::fixtureCount(arrayOf(FixtureArray::Circle, 9, 5)), 9);
    EXPECT_EQ(FixtureArray::fixtureCount(arrayOf(FixtureArray::Shape(7), 4, 3)), 1);
    // Counts near 2^31 each do not wrap.
    EXPECT_EQ(FixtureArray::fixtureCount(arrayOf(FixtureArray::Rectangle, INT32_MAX, 2)),
              INT32_MAX);
}

TEST(FixtureArrayVocabulary, ValueRulesByKey)
{
    ValueModel rectangle;
    rectangle.values[FixtureArray::ShapeKey] = int(FixtureArray::Rectangle);
    ValueModel circle;
    circle.values[FixtureArray::ShapeKey] = int(FixtureArray::Circle);
    ValueModel otherShape;
    otherShape.values[FixtureArray::ShapeKey] = 7;
    struct Case
    {
        const ValueModel* model;
        int key;
        QVariant value;
        bool accepted;
    };
    const Case cases[] = {
        {&rectangle, 20, 359.9, true},
        {&rectangle, 20, 360.0, false},
        {&rectangle, 20, -1.0, false},
        {&rectangle, 21, 359, true},
        {&rectangle, 21, 65896.0, false}, // kept to 16 bits: 360
        {&rectangle, 23, 4, false},
        {&circle, 23, 4, false},
        {&rectangle, 23, 5, false},
        {&circle, 23, 5, true},
        {&circle, 23, 6, true},
        {&circle, 23, 0, false},
        {&rectangle, 23, 0, true},
        {&rectangle, 23, 3, true},
        {&otherShape, 23, 0, false},
        {&rectangle, 14, 0, true},
        {&rectangle, 15, -1, false},
        {&rectangle, 19, 0.0, false},
        {&rectangle, 19, 0.5, true},
        {&rectangle, 9, -1e9, true},
        // Values no array can hold.
        {&rectangle, 22, 5, false},
        {&rectangle, 22, 12, true},
        {&rectangle, 22, 8, true},
        {&rectangle, 14, QStringLiteral("many"), false},
        {&rectangle, 20, std::nan(""), false},
        {&rectangle, 19, HUGE_VAL, false},
        {&rectangle, 17, -0.5, false},
        {&rectangle, 11, QPointF(0, std::nan("")), false},
        {&rectangle, 13, QSize(-1, 1), false},
        {&rectangle, 16, QSizeF(2, 3), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FixtureArray::isValidPropertyValue(*c.model, c.key, c.value), c.accepted)
            << "key " << c.key << " value " << c.value.toString().toStdString();
    }
}

TEST(FixtureArrayVocabulary, AMapIsRefusedWholeAtItsFirstRefusal)
{
    ValueModel model;
    model.values[FixtureArray::ShapeKey] = int(FixtureArray::Rectangle);
    EXPECT_FALSE(FixtureArray::areValidPropertyValues(model, {{14, 3}, {19, 0.0}}));
    EXPECT_TRUE(FixtureArray::areValidPropertyValues(model, {{14, 3}, {19, 2.0}}));
    EXPECT_TRUE(FixtureArray::areValidPropertyValues(model, {}));
}

class CornerHelpers : public ::testing::Test
{
protected:
    CornerHelpers()
    {
        model.values[FixtureArray::FixtureDimensionsKey] = QSize(100, 50);
        model.values[FixtureArray::FixtureWidthKey] = 100;
        model.values[FixtureArray::FixtureHeightKey] = 50;
        model.values[FixtureArray::SpacingKey] = QSizeF(0, 0);
        model.values[FixtureArray::XSpacingKey] = 0.0;
        model.values[FixtureArray::YSpacingKey] = 0.0;
        model.values[FixtureArray::WidthKey] = 3;
        model.values[FixtureArray::HeightKey] = 2;
        model.values[FixtureArray::AngleKey] = 0;
    }
    ValueModel model;
};

TEST_F(CornerHelpers, OffsetIsHalfTheExtentRotatedByTheAngle)
{
    EXPECT_EQ(FixtureArray::cornerOffset(model, {}), QPointF(150, 50));
    model.values[FixtureArray::AngleKey] = 90;
    const QPointF rotated = FixtureArray::cornerOffset(model, {});
    EXPECT_NEAR(rotated.x(), -50, 1e-9);
    EXPECT_NEAR(rotated.y(), 150, 1e-9);
}

TEST_F(CornerHelpers, PendingValuesOverrideTheModelAndKeepTheCorner)
{
    const QPointF centre(1000, 1000);
    const QPointF corner = FixtureArray::cornerFromCentre(model, centre);
    EXPECT_EQ(corner, QPointF(850, 950));
    // Two more columns and a 10 mm gap: the centre moves so that the corner stays.
    const PropertyChangeMap pending{{FixtureArray::WidthKey, 5}, {FixtureArray::XSpacingKey, 10.0}};
    EXPECT_EQ(FixtureArray::centreFromCorner(model, corner, pending), QPointF(850 + 270, 1000));
}

TEST(FixtureArrayVocabulary, NamesAndIconNamesOfKnownValuesOnly)
{
    EXPECT_EQ(shapeName(0), "Rectangle");
    EXPECT_EQ(shapeName(1), "Circle");
    EXPECT_TRUE(shapeName(2).isEmpty());
    EXPECT_EQ(directionName(6), "Anticlockwise");
    EXPECT_TRUE(directionName(4).isEmpty());
    EXPECT_TRUE(directionIconName(4).isEmpty());
    EXPECT_EQ(directionIconName(0), "scan_order_right_left");
    EXPECT_EQ(directionIconName(5), "fixture_array_tool/clockwise_array");
    EXPECT_EQ(startCornerName(12), "Bottom right corner");
    EXPECT_EQ(startCornerIconName(6), "start_corner_bottom_left");
    EXPECT_TRUE(startCornerName(1).isEmpty());
    EXPECT_TRUE(shapeIcon(QPalette(), 3).isNull());
}

TEST(FixtureArrayVocabulary, MetaTypesTravelByName)
{
    registerFixtureArrayMetaTypes();
    EXPECT_EQ(QMetaType::type("FixtureArray::Shape"), qMetaTypeId<FixtureArray::Shape>());
    EXPECT_EQ(QMetaType::type("FixtureArray::Direction"), qMetaTypeId<FixtureArray::Direction>());
    EXPECT_EQ(QMetaType::type("Zelkor::Edge"), qMetaTypeId<Zelkor::Edge>());
}

TEST(FixtureArrayErrorStatus, SameCountTwiceSignalsAtMostOnce)
{
    FixtureArray::ErrorStatus status;
    QSignalSpy changed(&status, &FixtureArray::ErrorStatus::errorDisplayChanged);
    status.updateFixtureCount(3);
    status.updateFixtureCount(3);
    EXPECT_TRUE(status.exceedsLimit());
    EXPECT_EQ(changed.count(), 1);
    status.updateFixtureCount(0);
    EXPECT_FALSE(status.exceedsLimit());
    EXPECT_EQ(changed.count(), 2);
}

class ErrorStatusInProject : public SpaceTest::ProjectDatabaseTest
{
protected:
    FixtureModelKey addModel(std::uint16_t modelNumber, int elements)
    {
        const FixtureModelKey key(1, modelNumber, 0);
        edit([&] {
            auto model = Archive::ObjectPtr<FixtureModel>::create();
            model->spec().key = key;
            model->mutableElements().resize(std::size_t(elements));
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(getArrayIdForType<FixtureModel>(), id, model);
            UsageTracker::addFixtureModel(*Archive::ConstObjectPtr<FixtureModel>::findCurrent(id));
        });
        return key;
    }
};

TEST_F(ErrorStatusInProject, LimitFollowsTheFreePlacesOfTheModelsElements)
{
    FixtureArray array;
    FixtureArray::ErrorStatus status;
    array.fixtureType = FixtureModelKey(9, 9, 9);
    status.updateLimit(array);
    EXPECT_EQ(status.limit(), 0u) << "a type without a model in the project";

    const std::uint64_t fixturesAndInstances =
        std::min(PendaxOperations::remainingCapacity(2), PendaxOperations::remainingCapacity(4));
    array.fixtureType = addModel(1, 0);
    status.updateLimit(array);
    EXPECT_EQ(status.limit(), fixturesAndInstances) << "no elements leave the element term out";

    array.fixtureType = addModel(2, 7);
    status.updateLimit(array);
    EXPECT_EQ(status.limit(), std::min<std::uint64_t>(fixturesAndInstances,
                                                      PendaxOperations::remainingCapacity(3) / 7));
}

TEST_F(ErrorStatusInProject, ContainmentStopsAtTheFirstPositionOutside)
{
    edit([] { placeSpace(0, SpaceTest::noSpace, SpaceTest::rectangleOutline(0, 0, 100, 100)); });
    FixtureArray::ErrorStatus status;
    status.setSpaceId(0);
    QSignalSpy changed(&status, &FixtureArray::ErrorStatus::errorDisplayChanged);
    const QPointF centre(50, 50);
    status.updateContainment({{QPointF(-50, -50), 0}, {QPointF(50, 50), 0}}, centre);
    EXPECT_FALSE(status.outsideSpace()) << "both corners lie on the edge";
    EXPECT_EQ(changed.count(), 0);
    status.updateContainment({{QPointF(0, 0), 0}, {QPointF(51, 0), 0}}, centre);
    EXPECT_TRUE(status.outsideSpace());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(status.contains(QPointF(10, 10)));
    status.setSpaceId(5);
    EXPECT_FALSE(status.contains(QPointF(10, 10))) << "a missing space contains nothing";
}

} // namespace FixtureArrayTest

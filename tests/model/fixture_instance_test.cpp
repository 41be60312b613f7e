#include "plan_test_support.h"

#include "model/fixture_instance.h"

using namespace ModelTest;
using namespace PlanTest;

TEST(FixtureInstanceTest, NewInstanceDefaults)
{
    const FixtureInstance instance;
    EXPECT_EQ(instance.typeCode(), 122);
    EXPECT_EQ(getArrayIdForType<FixtureInstance>(), 4u);
    EXPECT_EQ(instance.getFixtureId(), 0xFFFFFFFFu);
    EXPECT_EQ(instance.getSpaceId(), 0xFFFFFFFFu);
    EXPECT_EQ(instance.getPosition(), QPointF(0, 0));
    EXPECT_EQ(instance.getAngle(), 0);
    EXPECT_EQ(instance.getWidth(), 10);
    EXPECT_EQ(instance.getHeight(), 10);
    EXPECT_EQ(instance.getPlanShape(), ElementShapeSquare);
    EXPECT_FALSE(instance.instanceFlag());
    EXPECT_EQ(instance.instanceValue(), 0xFFFFFFFFu);
    EXPECT_TRUE(instance.instanceText().isEmpty());
    EXPECT_EQ(writeBytes([&](OutStream& out) { instance.streamOut(out); }),
              Bytes().u32(0xFFFFFFFF).tag(445).u32(0xFFFFFFFF).bytes() + pointF(0, 0) +
                  Bytes()
                      .u16(0)
                      .u16(10)
                      .u16(10)
                      .u8(0)
                      .boolean(false)
                      .u32(0xFFFFFFFF)
                      .text(QString())
                      .bytes());
}

TEST(FixtureInstanceTest, CreationRecordDefaultsAndCopies)
{
    const FixtureInstanceSettings defaults;
    EXPECT_EQ(defaults.spaceId, 0xFFFFFFFFu);
    EXPECT_TRUE(defaults.text.isEmpty());
    EXPECT_EQ(defaults.angle, 0);
    EXPECT_FALSE(defaults.flag);
    EXPECT_EQ(defaults.width, 20);
    EXPECT_EQ(defaults.height, 20);
    EXPECT_EQ(defaults.shape, ElementShapeSquare);
    EXPECT_EQ(defaults.value, 0xFFFFFFFFu);

    FixtureInstanceSettings settings;
    settings.spaceId = 4;
    settings.text = QStringLiteral("north");
    settings.angle = 45;
    settings.flag = true;
    settings.width = 30;
    settings.height = 40;
    settings.shape = ElementShapeCircular;
    settings.value = 9;
    const FixtureInstance instance(17, QPointF(5, 6), settings);
    EXPECT_EQ(instance.getFixtureId(), 17u);
    EXPECT_EQ(instance.getLocation(), SpaceLocation(4, QPointF(5, 6)));
    EXPECT_EQ(instance.settings(), settings);
    EXPECT_EQ(instance.instanceText(), QStringLiteral("north"));
}

TEST(FixtureInstanceTest, AnglesTurnModulo360)
{
    FixtureInstance instance;
    instance.setAngle(350);
    instance.offsetAngle(20);
    EXPECT_EQ(instance.getAngle(), 10);
    instance.offsetAngle(-20);
    EXPECT_EQ(instance.getAngle(), 350);
    instance.setAngle(-90);
    EXPECT_EQ(instance.getAngle(), 270);
    instance.setAngle(720);
    EXPECT_EQ(instance.getAngle(), 0);
    instance.offsetAngle(-725);
    EXPECT_EQ(instance.getAngle(), 355);
}

TEST(FixtureInstanceTest, Version299PositionsAndCellsAreTenTimesSmaller)
{
    const QByteArray bytes =
        Bytes().u32(8).u32(2).bytes() + intPair(12, 34) +
        Bytes().u16(90).u16(5).u16(7).u8(1).boolean(true).u32(3).text(QStringLiteral("x")).bytes();
    FixtureInstance instance;
    EXPECT_TRUE(readBytes(bytes, 299, [&](InStream& in) { instance.streamIn(in); }));
    EXPECT_EQ(instance.getFixtureId(), 8u);
    EXPECT_EQ(instance.getLocation(), SpaceLocation(2, QPointF(120.0, 340.0)));
    EXPECT_EQ(instance.getAngle(), 90);
    EXPECT_EQ(instance.getWidth(), 50);
    EXPECT_EQ(instance.getHeight(), 70);
    EXPECT_EQ(instance.getPlanShape(), ElementShapeCircular);
    EXPECT_TRUE(instance.instanceFlag());
    EXPECT_EQ(instance.instanceValue(), 3u);
    EXPECT_EQ(instance.instanceText(), QStringLiteral("x"));

    // Cell sizes multiply in 16 bits.
    const QByteArray large =
        Bytes().u32(8).u32(2).bytes() + intPair(-1, 0) +
        Bytes().u16(0).u16(7000).u16(1).u8(0).boolean(false).u32(0).text(QString()).bytes();
    EXPECT_TRUE(readBytes(large, 120, [&](InStream& in) { instance.streamIn(in); }));
    EXPECT_EQ(instance.getWidth(), quint16(70000));
    EXPECT_EQ(instance.getPosition(), QPointF(-10, 0));
}

TEST(FixtureInstanceTest, RoundTripCloneAndAssignmentCopyEveryField)
{
    FixtureInstance instance;
    instance.setFixtureId(21);
    instance.setLocation(SpaceLocation(3, QPointF(1.25, -7.5)));
    instance.setAngle(123);
    instance.setCellSize(33, 44);
    instance.setPlanShape(ElementShapeCircular);
    instance.setInstanceFlag(true);
    instance.setInstanceValue(99);
    instance.setInstanceText(QStringLiteral("kept"));
    instance.id = 5;
    FixtureInstance assigned;
    assigned.id = 8;
    assigned = instance;
    EXPECT_EQ(assigned.id, 8u);
    for (const auto& copy : {objectRoundTrip(instance), textRoundTrip(instance),
                             std::unique_ptr<FixtureInstance>(instance.clone())}) {
        EXPECT_EQ(copy->getFixtureId(), 21u);
        EXPECT_EQ(copy->settings(), instance.settings());
        EXPECT_EQ(copy->getPosition(), instance.getPosition());
    }
    EXPECT_EQ(assigned.settings(), instance.settings());
    EXPECT_EQ(assigned.getFixtureId(), 21u);
    EXPECT_EQ(std::unique_ptr<FixtureInstance>(instance.clone())->id, Archive::INVALID_OBJECT);
}

// The run-time value of an interaction: one alternative at a time, and the fallback when a
// consumer asks for another one.
#include "model/integrations/integration_value.h"

#include <gtest/gtest.h>

TEST(IntegrationValueTest, HoldsOneAlternative)
{
    using Kind = IntegrationValue::Kind;
    const IntegrationValue none;
    EXPECT_TRUE(none.isNone());
    EXPECT_EQ(none.toObjectId(), 0xFFFFFFFFu);

    const IntegrationValue on = IntegrationValue::onOff(true);
    EXPECT_EQ(on.kind(), Kind::OnOff);
    EXPECT_TRUE(on.toOnOff());
    EXPECT_EQ(on.toNumber(-1), -1);

    const IntegrationValue number = IntegrationValue::number(-5);
    EXPECT_EQ(number.kind(), Kind::Number);
    EXPECT_EQ(number.toNumber(), -5);
    EXPECT_FALSE(number.toOnOff());

    const IntegrationValue level = IntegrationValue::level(0.5);
    EXPECT_EQ(level.kind(), Kind::Level);
    EXPECT_EQ(level.toLevel(), 0.5);

    const IntegrationValue scene = IntegrationValue::objectId(12);
    EXPECT_EQ(scene.kind(), Kind::ObjectId);
    EXPECT_EQ(scene.toObjectId(), 12u);
    EXPECT_EQ(scene.toNumber(7), 7);
    EXPECT_EQ(scene, IntegrationValue::objectId(12));
    EXPECT_NE(scene, IntegrationValue::number(12));
}

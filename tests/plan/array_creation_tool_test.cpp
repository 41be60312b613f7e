// The array creation tool answers its value checks with the fixture array's rule.
#include "plan/array_creation_tool.h"

#include "zelkor_widgets/abstract_property_model.h"

#include <gtest/gtest.h>

namespace ArrayCreationToolTest {

class CircleModel : public AbstractPropertyModel
{
public:
    QVariant value(int key) const override
    {
        return key == FixtureArray::ShapeKey ? QVariant(int(FixtureArray::Circle)) : QVariant();
    }
};

TEST(ArrayCreationToolChecks, ForwardTheFixtureArrayRule)
{
    const CircleModel circle;
    EXPECT_TRUE(ArrayCreationTool::isValidDirection(circle, FixtureArray::Clockwise));
    EXPECT_FALSE(ArrayCreationTool::isValidDirection(circle, FixtureArray::HorizontalSnake));
    EXPECT_FALSE(ArrayCreationTool::isValidPropertyValue(circle, FixtureArray::AngleKey, 360));
    EXPECT_FALSE(ArrayCreationTool::areValidPropertyValues(
        circle, {{FixtureArray::WidthKey, 3}, {FixtureArray::DirectionKey, 2}}));
}

} // namespace ArrayCreationToolTest

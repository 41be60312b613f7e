#include "model/plan_item_mask_state.h"

#include "model_stream_support.h"

#include <gtest/gtest.h>

#include <memory>

using ModelTest::Bytes;

TEST(PlanItemMaskStateTest, StreamReplacesTheSet)
{
    PlanItemMaskState state;
    state.setHiddenKinds({9, 2});
    Bytes expected;
    expected.block(9, 2).u32(2).u32(9);
    const QByteArray bytes = ModelTest::writeBytes([&](OutStream& out) { state.streamOut(out); });
    EXPECT_EQ(bytes, expected.bytes());

    PlanItemMaskState read;
    read.setHiddenKinds({100});
    EXPECT_TRUE(ModelTest::readBytes(bytes, 738, [&](InStream& in) { read.streamIn(in); }));
    EXPECT_TRUE(ModelTest::readBytes(bytes, 738, [&](InStream& in) { read.streamIn(in); }));
    EXPECT_EQ(read.hiddenKinds(), state.hiddenKinds());

    state.id = 14;
    std::unique_ptr<PlanItemMaskState> copy(state.clone());
    EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
    EXPECT_EQ(copy->hiddenKinds(), state.hiddenKinds());
    EXPECT_EQ(copy->typeCode(), 520);
}

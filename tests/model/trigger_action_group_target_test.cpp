#include "model/trigger_action.h"

#include <gtest/gtest.h>

namespace {

TriggerAction actionTargeting(std::int32_t type, std::uint8_t targetKind, std::uint32_t target)
{
    TriggerAction action;
    action.data().setType(type);
    action.data().targetKind = targetKind;
    action.data().target = target;
    return action;
}

TEST(TriggerActionGroupTarget, IntensityAndColourActionsOnAGroupId)
{
    for (std::int32_t type = 0; type <= ACTION_NUM_TYPES; ++type) {
        const bool groupType = type >= 13 && type <= 17;
        for (std::uint8_t kind = 0; kind <= 4; ++kind) {
            TriggerAction action = actionTargeting(type, kind, 42);
            std::uint32_t* target = action.targetGroupRef();
            const bool expected = groupType && kind == 3;
            EXPECT_EQ(target != nullptr, expected) << "type " << type << " kind " << int(kind);
            if (!target)
                continue;
            EXPECT_EQ(*target, 42u);
            *target = 7;
            EXPECT_EQ(action.data().target, 7u);
            const TriggerAction& readOnly = action;
            EXPECT_EQ(readOnly.targetGroupRef(), &readOnly.data().target);
        }
    }
}

TEST(TriggerActionGroupTarget, CopiesPointAtTheirOwnTarget)
{
    TriggerAction action = actionTargeting(ACTION_SET_FIXTURE_RGB, 3, 5);
    TriggerAction copy(action);
    *copy.targetGroupRef() = 9;
    EXPECT_EQ(action.data().target, 5u);
    EXPECT_EQ(copy.data().target, 9u);
}

} // namespace

// The look records and preset instances are made by registry code, and the preset record table
// holds the particle record, as a stream reader finds them.
#include "model/programming/lkel.h"
#include "model/programming/look.h"
#include "model/programming/look_fragment.h"
#include "model/programming/look_sequence.h"
#include "model/programming/preset_parameter_record.h"
#include "model/programming/timeline_el.h"

#include "archive/registry.h"

#include <gtest/gtest.h>

#include <memory>

TEST(LookRegistrations, LookRecordsAreMadeByCodeWithTheirDefaults)
{
    std::unique_ptr<Lkel> lkel(static_cast<Lkel*>(Archive::Registry::create(171)));
    ASSERT_TRUE(lkel);
    EXPECT_EQ(*lkel, Lkel());
    std::unique_ptr<LookSequence> sequence(
        static_cast<LookSequence*>(Archive::Registry::create(172)));
    ASSERT_TRUE(sequence);
    EXPECT_TRUE(sequence->entries().empty());
    std::unique_ptr<Look> look(static_cast<Look*>(Archive::Registry::create(173)));
    ASSERT_TRUE(look);
    EXPECT_EQ(*look, Look());
    std::unique_ptr<TimelineEl> element(static_cast<TimelineEl*>(Archive::Registry::create(193)));
    ASSERT_TRUE(element);
    EXPECT_EQ(element->type(), -1);
    std::unique_ptr<LookFragment> fragment(
        static_cast<LookFragment*>(Archive::Registry::create(251)));
    ASSERT_TRUE(fragment);
    EXPECT_EQ(fragment->first, 0);
}

TEST(LookRegistrations, ParticleTypeHasItsRecord)
{
    EXPECT_TRUE(PresetParameterRecords::hasRecord(210));
    EXPECT_NE(PresetParameterRecords::create(210), nullptr);
}

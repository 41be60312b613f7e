// The look and preset records are made by registry code, and the preset record table holds the
// records of the model library without any reference to their classes.
#include "model/programming/preset_parameter_record.h"

#include "archive/registry.h"

#include <gtest/gtest.h>

TEST(ProgrammingRegistrations, LookAndPresetRecordsAreMadeByCode)
{
    // Lkel, LookSequence, Look, TimelineEl, LookFragment.
    for (int code : {171, 172, 173, 193, 251}) {
        void* made = Archive::Registry::create(code);
        EXPECT_NE(made, nullptr) << code;
        // The value records are left to the end of the program: this test names none of them.
    }
    // The "Particle" type's record.
    EXPECT_TRUE(PresetParameterRecords::hasRecord(210));
    EXPECT_NE(PresetParameterRecords::create(210), nullptr);
}

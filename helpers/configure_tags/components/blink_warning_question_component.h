// Whether an occupancy tag set blinks the lights before it turns unoccupied: "Blink warning before
// going unoccupied?"
#pragma once

#include "helpers/configure_tags/components/yes_no_choice_component.h"

class BlinkWarningQuestionComponent : public YesNoChoiceComponent
{
protected:
    void commit(bool on) override;
    void retranslateQuestion() override;
};

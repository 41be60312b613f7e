// Whether a tag change resets all lighting levels: on stores the recall type that resets them
// (0), off the one that keeps them (1) ("Set scene recall behaviour").
#pragma once

#include "helpers/configure_tags/components/yes_no_choice_component.h"

class ResetAllLightingLevelsComponent : public YesNoChoiceComponent
{
protected:
    void commit(bool on) override;
    void retranslateQuestion() override;
};

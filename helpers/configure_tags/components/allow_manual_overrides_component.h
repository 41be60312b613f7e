// Whether control panels may change a tag set's active tag: "Allow manual override of the active
// tag from control panels?"
#pragma once

#include "helpers/configure_tags/components/yes_no_choice_component.h"

class AllowManualOverridesComponent : public YesNoChoiceComponent
{
protected:
    void commit(bool on) override;
    void retranslateQuestion() override;
};

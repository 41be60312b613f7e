// Whether the schedule may change a tag set's active tag: "Allow tag changes to be scheduled?"
#pragma once

#include "helpers/configure_tags/components/yes_no_choice_component.h"

class AllowScheduleEditsComponent : public YesNoChoiceComponent
{
protected:
    void commit(bool on) override;
    void retranslateQuestion() override;
};

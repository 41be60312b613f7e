// Whether a tag set's default tag may be scheduled: "Allow default tag to be scheduled?"
#pragma once

#include "helpers/configure_tags/components/yes_no_choice_component.h"

class ScheduleDefaultTagComponent : public YesNoChoiceComponent
{
protected:
    void commit(bool on) override;
    void retranslateQuestion() override;
};

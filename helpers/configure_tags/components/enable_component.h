// Enables or disables a tag set: "Enable tag set?" ("Enable Tags" / "Disable Tags").
#pragma once

#include "helpers/configure_tags/components/yes_no_choice_component.h"

class EnableComponent : public YesNoChoiceComponent
{
protected:
    void commit(bool on) override;
    void retranslateQuestion() override;
};

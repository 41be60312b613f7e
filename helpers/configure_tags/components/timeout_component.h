// The time after which a tag set's active tag returns to the default tag, in whole seconds ("Set
// tag timeout"); successive edits of one tag set merge into one undo step.
#pragma once

#include "helpers/configure_tags/components/edit_time_component.h"

class TimeoutComponent : public EditTimeComponent
{
public:
    void retranslate() override;

protected:
    void commit(int milliseconds) override;
};

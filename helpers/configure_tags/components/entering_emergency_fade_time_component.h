// The fade time of an emergency tag set when the emergency begins, in whole seconds ("Set entered
// emergency fade time"); successive edits of one tag set merge into one undo step.
#pragma once

#include "helpers/configure_tags/components/edit_time_component.h"

class EnteringEmergencyFadeTimeComponent : public EditTimeComponent
{
public:
    void retranslate() override;

protected:
    void commit(int milliseconds) override;
};

// The fade time of an emergency tag set when the emergency ends, in whole seconds ("Set exit
// emergency fade time"); successive edits of one tag set merge into one undo step.
#pragma once

#include "helpers/configure_tags/components/edit_time_component.h"

class ExitingEmergencyFadeTimeComponent : public EditTimeComponent
{
public:
    void retranslate() override;

protected:
    void commit(int milliseconds) override;
};

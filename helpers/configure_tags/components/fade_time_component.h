// The fade time of a tag set's lighting changes, shown in hundredths of a second ("Set fade time
// when the active tag changes"); successive edits of one tag set merge into one undo step.
#pragma once

#include "helpers/configure_tags/components/edit_time_component.h"

class FadeTimeComponent : public EditTimeComponent
{
public:
    void retranslate() override;
    int fractionDigits() const override;

protected:
    void commit(int milliseconds) override;
};

// A retranslation binding that fills a combo box with the values of an enumeration and sets
// their texts again on every language change.
#pragma once

#include "zelkor_widgets/translatable_widget.h"

class EnumComboBase : public RetranslationBinding
{
public:
    ~EnumComboBase() override;

    // Sets every item's text again from the value it holds.
    virtual void retranslate() = 0;

    void apply() override { retranslate(); }
};

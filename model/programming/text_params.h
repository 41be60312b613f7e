// The parameters of the "Text" preset type (208): two colours, period, the element's own text
// slot, the text template (`DynamicText`) and the text settings (`TextProperties`).
#pragma once

#include "model/programming/dynamic_text.h"
#include "model/programming/preset_record_fields.h"
#include "model/programming/text_properties.h"

class TextParams : public PresetFields::Record<TextParams>
{
public:
    RGBData firstColour;
    RGBData secondColour;
    PresetFields::Period period;
    // Each element owns its slot: merging always marks it.
    std::uint16_t textSlot = 0;
    DynamicText text;
    TextProperties properties;

    // Archives up to version 102 store a flag ahead of the period that says how the one stored
    // colour splits into the two.
    void read(InStream& in) override;
    void write(OutStream& out) const override;
    bool operator==(const TextParams& other) const;
    void merge(const TextParams& other);
    void apply(const TextParams& merged);
};

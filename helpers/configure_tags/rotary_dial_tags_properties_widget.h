// The properties of a rotary-dial tag set: enabled and its fade time.
#pragma once

#include "helpers/configure_tags/tag_set_properties_widget.h"

class RotaryDialTagsPropertiesWidget : public TagSetPropertiesWidget
{
    Q_OBJECT
public:
    explicit RotaryDialTagsPropertiesWidget(TovikAppEngine& engine, QWidget* parent = nullptr);

    TagSet::Type tagSetType() const override { return TagSet::Type::RotaryDial; }
};

// The positions of a rotary dial: their tags are edited, never added or removed.
#pragma once

#include "helpers/configure_tags/tag_list_tags_widget.h"

class RotaryDialTagsWidget : public TagListTagsWidget
{
    Q_OBJECT
public:
    explicit RotaryDialTagsWidget(TovikAppEngine& engine, QWidget* parent = nullptr);

    TagSet::Type tagSetType() const override { return TagSet::Type::RotaryDial; }
};

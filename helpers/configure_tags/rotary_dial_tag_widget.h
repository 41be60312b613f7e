// The editor of a rotary-dial tag: its name only; the positions of a dial are not renumbered.
#pragma once

#include "helpers/configure_tags/configure_tag_widget.h"

class RotaryDialTagWidget : public ConfigureTagWidget
{
public:
    explicit RotaryDialTagWidget(TovikAppEngine& engine, QWidget* parent = nullptr);

    TagSet::Type tagSetType() const override { return TagSet::Type::RotaryDial; }
    void setTag(std::int32_t tagId) override;
    void refresh(std::int32_t tagId) override;
};

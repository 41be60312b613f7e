// The properties of a custom tag set: description, switches, fade time and, in developer mode, the
// timeout; the column scrolls when the page is short.
#pragma once

#include "helpers/configure_tags/tag_set_properties_widget.h"

class CustomTagsPropertiesWidget : public TagSetPropertiesWidget
{
    Q_OBJECT
public:
    explicit CustomTagsPropertiesWidget(TovikAppEngine& engine, QWidget* parent = nullptr);

    TagSet::Type tagSetType() const override { return TagSet::Type::Custom; }
};

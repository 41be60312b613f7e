// The properties of an occupancy tag set: switches, fade time, the timeout in minutes and the blink
// warning.
#pragma once

#include "helpers/configure_tags/tag_set_properties_widget.h"

class OccupancyTagsPropertiesWidget : public TagSetPropertiesWidget
{
    Q_OBJECT
public:
    explicit OccupancyTagsPropertiesWidget(TovikAppEngine& engine, QWidget* parent = nullptr);

    TagSet::Type tagSetType() const override { return TagSet::Type::Occupancy; }
};

// The properties of a day-or-night tag set; its schedule-edits flag is kept but not offered.
#pragma once

#include "helpers/configure_tags/tag_set_properties_widget.h"

class DayOrNightTagsPropertiesWidget : public TagSetPropertiesWidget
{
    Q_OBJECT
public:
    explicit DayOrNightTagsPropertiesWidget(TovikAppEngine& engine, QWidget* parent = nullptr);

    TagSet::Type tagSetType() const override { return TagSet::Type::DayNight; }
};

// The properties of a 24-hour-rhythm tag set; its schedule-edits flag is kept but not offered.
#pragma once

#include "helpers/configure_tags/tag_set_properties_widget.h"

class TwentyFourHourRhythmTagsPropertiesWidget : public TagSetPropertiesWidget
{
    Q_OBJECT
public:
    explicit TwentyFourHourRhythmTagsPropertiesWidget(TovikAppEngine& engine,
                                                      QWidget* parent = nullptr);

    TagSet::Type tagSetType() const override { return TagSet::Type::TwentyFourHourRhythm; }
};

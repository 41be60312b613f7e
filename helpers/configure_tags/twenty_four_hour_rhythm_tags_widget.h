// The tags of a 24-hour-rhythm tag set under the note that they make its schedule.
#pragma once

#include "helpers/configure_tags/tag_list_tags_widget.h"

class TwentyFourHourRhythmTagsWidget : public TagListTagsWidget
{
    Q_OBJECT
public:
    explicit TwentyFourHourRhythmTagsWidget(TovikAppEngine& engine, QWidget* parent = nullptr);

    TagSet::Type tagSetType() const override { return TagSet::Type::TwentyFourHourRhythm; }
    void retranslate() override;
};

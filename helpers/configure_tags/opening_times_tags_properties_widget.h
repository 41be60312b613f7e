// The properties of an opening-times tag set; its schedule-edits flag is kept but not offered.
#pragma once

#include "helpers/configure_tags/tag_set_properties_widget.h"

class OpeningTimesTagsPropertiesWidget : public TagSetPropertiesWidget
{
    Q_OBJECT
public:
    explicit OpeningTimesTagsPropertiesWidget(TovikAppEngine& engine, QWidget* parent = nullptr);

    TagSet::Type tagSetType() const override { return TagSet::Type::OpeningTimes; }
};

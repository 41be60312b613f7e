// The properties of a season tag set; its schedule-edits flag is kept but not offered.
#pragma once

#include "helpers/configure_tags/tag_set_properties_widget.h"

class SeasonTagsPropertiesWidget : public TagSetPropertiesWidget
{
    Q_OBJECT
public:
    explicit SeasonTagsPropertiesWidget(TovikAppEngine& engine, QWidget* parent = nullptr);

    TagSet::Type tagSetType() const override { return TagSet::Type::Season; }
};

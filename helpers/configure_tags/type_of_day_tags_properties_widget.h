// The properties of a type-of-day tag set: enabled, the time of day it updates and its fade time.
#pragma once

#include "helpers/configure_tags/tag_set_properties_widget.h"

class TypeOfDayTagsPropertiesWidget : public TagSetPropertiesWidget
{
    Q_OBJECT
public:
    explicit TypeOfDayTagsPropertiesWidget(TovikAppEngine& engine, QWidget* parent = nullptr);

    TagSet::Type tagSetType() const override { return TagSet::Type::TypeOfDay; }
};

// The properties of an emergency tag set: switches and the fade times into and out of the emergency
// in whole seconds.
#pragma once

#include "helpers/configure_tags/tag_set_properties_widget.h"

class EmergencyTagsPropertiesWidget : public TagSetPropertiesWidget
{
    Q_OBJECT
public:
    explicit EmergencyTagsPropertiesWidget(TovikAppEngine& engine, QWidget* parent = nullptr);

    TagSet::Type tagSetType() const override { return TagSet::Type::Emergency; }
};

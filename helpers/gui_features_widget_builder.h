// The product's selection of feature switches in "Configure Project Features": DALI under
// "Protocols", Stations under "Devices", Tags under "Tags", Scheduling and Interactions under
// "Trigger", Dynamic and Timeline scenes under "Editors".
#pragma once

#include "widgets/project/abstract_gui_features_widget_builder.h"

class GuiFeaturesWidgetBuilder : public AbstractGuiFeaturesWidgetBuilder
{
public:
    using AbstractGuiFeaturesWidgetBuilder::AbstractGuiFeaturesWidgetBuilder;

protected:
    void populate() override;
    // The default application font at 12 points.
    QFont groupFont() const override;
};

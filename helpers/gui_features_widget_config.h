// The configuration of the switches in "Configure Project Features": the product's selection
// of features, every "Active" label may show, every feature may be disabled (only being in use
// blocks it), and the maker's own model names.
#pragma once

#include "widgets/project/abstract_gui_features_widget_config.h"

class GuiFeaturesWidgetConfig : public AbstractGuiFeaturesWidgetConfig
{
public:
    std::unique_ptr<AbstractGuiFeaturesWidgetBuilder> createBuilder() override;
    void built() override;
    bool showActive(int feature) const override;
    bool canDisable(int feature) const override;
    std::uint8_t brandColumn() const override;
};

#include "helpers/gui_features_widget_config.h"

#include "helpers/gui_features_widget_builder.h"

#include "widgets/project/gui_features_widget.h"

std::unique_ptr<AbstractGuiFeaturesWidgetBuilder> GuiFeaturesWidgetConfig::createBuilder()
{
    if (!widget())
        return nullptr;
    return std::make_unique<GuiFeaturesWidgetBuilder>(widget());
}

void GuiFeaturesWidgetConfig::built() {}

bool GuiFeaturesWidgetConfig::showActive(int) const
{
    return true;
}

bool GuiFeaturesWidgetConfig::canDisable(int) const
{
    return true;
}

std::uint8_t GuiFeaturesWidgetConfig::brandColumn() const
{
    return 0;
}

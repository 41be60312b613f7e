#include "widgets/project/abstract_gui_features_widget_config.h"

#include "widgets/project/abstract_gui_features_widget_builder.h"

AbstractGuiFeaturesWidgetConfig::AbstractGuiFeaturesWidgetConfig() = default;

AbstractGuiFeaturesWidgetConfig::~AbstractGuiFeaturesWidgetConfig() = default;

#include "helpers/gui_features_widget_builder.h"

#include "model/gui_feature.h"

#include <QApplication>

namespace {

enum FeatureGroup : std::uint8_t {
    ProtocolsGroup = 0,
    TriggerGroup = 1,
    DevicesGroup = 2,
    EditorsGroup = 3,
    TagsGroup = 4
};

constexpr int featureGroupPointSize = 12;

} // namespace

void GuiFeaturesWidgetBuilder::populate()
{
    addGroup(ProtocolsGroup);
    addFeature(FeatureDali);
    addGroup(DevicesGroup);
    addFeature(FeatureStations);
    addGroup(TagsGroup);
    addFeature(FeatureTags);
    addGroup(TriggerGroup);
    addFeature(FeatureScheduling);
    addFeature(FeatureInteractions);
    addGroup(EditorsGroup);
    addFeature(FeatureDynamicScene);
    addFeature(FeatureTimelineScene);
}

QFont GuiFeaturesWidgetBuilder::groupFont() const
{
    QFont font = QApplication::font();
    font.setPointSize(featureGroupPointSize);
    return font;
}

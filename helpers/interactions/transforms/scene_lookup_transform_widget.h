// The scene lookup table: scene cards of the output's space dragged onto numbered slots.
#pragma once

#include "helpers/interactions/transforms/integration_transform_properties_widget.h"

#include <memory>

class SceneLookupTransformDefinition;
class SceneLookupModel;
class SceneLookupListView;
class DraggableCardListView;
class DragEnabledSceneModel;
class TovikAppEngine;
class TovikSubtitleLabel;
class SceneFilterModel;

class SceneLookupTransformWidget : public IntegrationTransformPropertiesWidget
{
    Q_OBJECT

public:
    SceneLookupTransformWidget(TovikAppEngine& engine, QWidget* parent = nullptr);

    void retranslate() override;
    void loadFromEditor(IntegrationBindingEditor& editor) override;

private:
    std::shared_ptr<SceneLookupTransformDefinition> m_definition;
    DragEnabledSceneModel* m_dragModel;
    SceneFilterModel* m_filter;
    SceneLookupModel* m_lookup;
    TovikSubtitleLabel* m_subtitle;
    DraggableCardListView* m_cards;
    SceneLookupListView* m_slots;
};

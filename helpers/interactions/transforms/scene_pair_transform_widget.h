// Edits the scene pair transform: for the input's off and on states, "No change" or the scene of
// the output's space to activate.
#pragma once

#include "helpers/interactions/transforms/integration_transform_properties_widget.h"

#include <cstdint>
#include <memory>

class QComboBox;
class QLabel;
class SceneFilterModel;
class ScenePairTransformDefinition;
class TovikAppEngine;
class TovikSegmentedControl;

class ScenePairTransformWidget : public IntegrationTransformPropertiesWidget
{
    Q_OBJECT

public:
    ScenePairTransformWidget(TovikAppEngine& engine, QWidget* parent = nullptr);

    void retranslate() override;
    void loadFromEditor(IntegrationBindingEditor& editor) override;

    // Shows the scene of the state (0 off, 1 on) without writing back.
    void showScene(int state);

private:
    std::uint32_t scene(int state) const;
    void setScene(int state, std::uint32_t id);
    void onSegmentChanged(int state, int index);

    std::shared_ptr<ScenePairTransformDefinition> m_definition;
    SceneFilterModel* m_scenes;
    int m_defaultScene = -1;
    QLabel* m_questions[2];
    TovikSegmentedControl* m_segments[2];
    QComboBox* m_combos[2];
};

// Chooses the scene the input must equal, among those of the input's space.
#pragma once

#include "helpers/interactions/transforms/integration_transform_properties_widget.h"

#include <memory>

class SceneEqualityTransformDefinition;
class QComboBox;
class QLabel;
class TovikAppEngine;
class SceneFilterModel;

class SceneEqualityTransformWidget : public IntegrationTransformPropertiesWidget
{
    Q_OBJECT

public:
    SceneEqualityTransformWidget(TovikAppEngine& engine, QWidget* parent = nullptr);

    void retranslate() override;
    void loadFromEditor(IntegrationBindingEditor& editor) override;

private:
    std::shared_ptr<SceneEqualityTransformDefinition> m_definition;
    SceneFilterModel* m_scenes;
    QLabel* m_question;
    QComboBox* m_combo;
};

// Edits the scene pair transform: for the input's off and on states, "No change" or the scene of
// the output's space to activate.
#pragma once

#include "helpers/interactions/transforms/object_pair_transform_widget.h"

#include <memory>

class SceneFilterModel;
class ScenePairTransformDefinition;
class TovikAppEngine;

class ScenePairTransformWidget : public ObjectPairTransformWidget
{
    Q_OBJECT

public:
    ScenePairTransformWidget(TovikAppEngine& engine, QWidget* parent = nullptr);

    void retranslate() override;
    void loadFromEditor(IntegrationBindingEditor& editor) override;

    // Shows the scene of the state (0 off, 1 on) without writing back.
    void showScene(int state) { showValue(state); }

protected:
    bool hasDefinition() const override { return m_definition != nullptr; }
    std::uint32_t value(int state) const override;
    void setValue(int state, std::uint32_t id) override;
    int rowOf(int state, std::uint32_t id) const override;

private:
    std::shared_ptr<ScenePairTransformDefinition> m_definition;
    SceneFilterModel* m_scenes;
};

// Edits the level pair transform: for the input's off and on states, "No change" or the level
// to set.
#pragma once

#include "helpers/interactions/transforms/integration_transform_properties_widget.h"

#include <memory>

class FractionPairTransformDefinition;
class QDoubleSpinBox;
class QLabel;
class TovikSegmentedControl;

class FractionPairTransformWidget : public IntegrationTransformPropertiesWidget
{
    Q_OBJECT

public:
    explicit FractionPairTransformWidget(QWidget* parent = nullptr);

    void retranslate() override;
    void loadFromEditor(IntegrationBindingEditor& editor) override;

    // Shows the level of the state (0 off, 1 on) without writing back.
    void showLevel(int state);

private:
    double level(int state) const;
    void setLevel(int state, double value);
    void onSegmentChanged(int state, int index);

    std::shared_ptr<FractionPairTransformDefinition> m_definition;
    QLabel* m_questions[2];
    TovikSegmentedControl* m_segments[2];
    QDoubleSpinBox* m_levels[2];
};

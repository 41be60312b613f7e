// The threshold level (0 % to 100 %) and on which side of it the output turns on.
#pragma once

#include "helpers/interactions/transforms/integration_transform_properties_widget.h"

#include <memory>

class FractionThresholdTransformDefinition;
class QLabel;
class TovikSegmentedControl;

class FractionThresholdTransformWidget : public IntegrationTransformPropertiesWidget
{
    Q_OBJECT

public:
    explicit FractionThresholdTransformWidget(QWidget* parent = nullptr);

    void retranslate() override;
    void loadFromEditor(IntegrationBindingEditor& editor) override;

private:
    std::shared_ptr<FractionThresholdTransformDefinition> m_definition;
    QLabel* m_levelQuestion;
    QDoubleSpinBox* m_threshold;
    QLabel* m_sideQuestion;
    TovikSegmentedControl* m_side;
};

// The step by which each input raises (or, negative, lowers) the level, -100 % to 100 %.
#pragma once

#include "helpers/interactions/transforms/integration_transform_properties_widget.h"

#include <memory>

class FractionRaiseLowerTransformDefinition;
class QLabel;

class FractionRaiseLowerTransformWidget : public IntegrationTransformPropertiesWidget
{
    Q_OBJECT

public:
    explicit FractionRaiseLowerTransformWidget(QWidget* parent = nullptr);

    void retranslate() override;
    void loadFromEditor(IntegrationBindingEditor& editor) override;

private:
    std::shared_ptr<FractionRaiseLowerTransformDefinition> m_definition;
    QLabel* m_question;
    QDoubleSpinBox* m_step;
};

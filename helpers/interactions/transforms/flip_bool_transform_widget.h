// Chooses which input value flips the output: On, Off or Any.
#pragma once

#include "helpers/interactions/transforms/integration_transform_properties_widget.h"

#include <memory>

class FlipBoolTransformDefinition;
class QLabel;
class TovikSegmentedControl;

class FlipBoolTransformWidget : public IntegrationTransformPropertiesWidget
{
    Q_OBJECT

public:
    explicit FlipBoolTransformWidget(QWidget* parent = nullptr);

    void retranslate() override;
    void loadFromEditor(IntegrationBindingEditor& editor) override;

private:
    std::shared_ptr<FlipBoolTransformDefinition> m_definition;
    QLabel* m_question;
    TovikSegmentedControl* m_trigger;
};

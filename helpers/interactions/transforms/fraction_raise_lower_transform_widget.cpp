#include "helpers/interactions/transforms/fraction_raise_lower_transform_widget.h"

#include "helpers/interactions/integration_binding_editor.h"

#include "model/integrations/fraction_raise_lower_transform_definition.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QVBoxLayout>

FractionRaiseLowerTransformWidget::FractionRaiseLowerTransformWidget(QWidget* parent)
    : IntegrationTransformPropertiesWidget(parent), m_question(new QLabel),
      m_step(createPercentSpinBox(-100, 100))
{
    connect(m_step, qOverload<double>(&QDoubleSpinBox::valueChanged), this, [this](double value) {
        if (m_definition)
            m_definition->setStep(value / 100);
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_question);
    layout->addWidget(m_step);
    layout->addStretch(1);
    setFocusProxy(m_step);
}

void FractionRaiseLowerTransformWidget::retranslate()
{
    m_question->setText(tr("What is the step size? A negative step will decrease the value."));
}

void FractionRaiseLowerTransformWidget::loadFromEditor(IntegrationBindingEditor& editor)
{
    m_definition =
        std::dynamic_pointer_cast<FractionRaiseLowerTransformDefinition>(editor.workingTransform());
    if (m_definition)
        showFraction(m_step, m_definition->step());
}

#include "helpers/interactions/transforms/flip_bool_transform_widget.h"

#include "helpers/interactions/integration_binding_editor.h"

#include "widgets/tovik_segmented_control.h"

#include "model/integrations/flip_bool_transform_definition.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

FlipBoolTransformWidget::FlipBoolTransformWidget(QWidget* parent)
    : IntegrationTransformPropertiesWidget(parent), m_question(new QLabel),
      m_trigger(new TovikSegmentedControl)
{
    // The segments' data are the trigger values as numbers.
    for (auto trigger :
         {FlipBoolTransformDefinition::Trigger::On, FlipBoolTransformDefinition::Trigger::Off,
          FlipBoolTransformDefinition::Trigger::Any})
        m_trigger->addItem(QString(), int(trigger));
    connect(m_trigger, &SegmentedControl::currentIndexChanged, this, [this](int index) {
        if (m_definition && index >= 0)
            m_definition->setTrigger(
                FlipBoolTransformDefinition::Trigger(m_trigger->itemData(index).toInt()));
    });
    auto* row = new QHBoxLayout;
    row->addWidget(m_trigger);
    row->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_question);
    layout->addLayout(row);
    layout->addStretch(1);
    setFocusProxy(m_trigger);
}

void FlipBoolTransformWidget::retranslate()
{
    m_question->setText(tr("Which input value triggers the output to flip?"));
    m_trigger->setItemText(m_trigger->findData(0), tr("On"));
    m_trigger->setItemText(m_trigger->findData(1), tr("Off"));
    m_trigger->setItemText(m_trigger->findData(2), tr("Any"));
}

void FlipBoolTransformWidget::loadFromEditor(IntegrationBindingEditor& editor)
{
    m_definition =
        std::dynamic_pointer_cast<FlipBoolTransformDefinition>(editor.workingTransform());
    selectSegment(m_trigger,
                  m_definition ? QVariant(int(m_definition->storedTrigger())) : QVariant());
}

#include "helpers/interactions/transforms/fraction_threshold_transform_widget.h"

#include "helpers/interactions/integration_binding_editor.h"

#include "widgets/tovik_segmented_control.h"
#include "widgets/util/helper/helper_page.h"

#include "model/integrations/fraction_threshold_transform_definition.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QVBoxLayout>

FractionThresholdTransformWidget::FractionThresholdTransformWidget(QWidget* parent)
    : IntegrationTransformPropertiesWidget(parent), m_levelQuestion(new QLabel),
      m_threshold(createPercentSpinBox(0, 100)), m_sideQuestion(new QLabel),
      m_side(new TovikSegmentedControl)
{
    m_side->addItem(QString(), false);
    m_side->addItem(QString(), true);
    connect(m_threshold, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            [this](double value) {
                if (m_definition)
                    m_definition->setThreshold(value / 100);
            });
    connect(m_side, &SegmentedControl::currentIndexChanged, this, [this](int index) {
        if (m_definition && index >= 0)
            m_definition->setAbove(m_side->itemData(index).toBool());
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_levelQuestion);
    layout->addWidget(m_threshold, 0, Qt::AlignLeft);
    layout->addSpacerItem(createHelperSpacer());
    layout->addWidget(m_sideQuestion);
    layout->addWidget(m_side, 0, Qt::AlignLeft);
    layout->addStretch(1);
    setFocusProxy(m_threshold);
}

void FractionThresholdTransformWidget::retranslate()
{
    m_levelQuestion->setText(tr("At what level would you like the threshold?"));
    m_sideQuestion->setText(tr("On which side of the threshold will the output turn on?"));
    m_side->setItemText(m_side->findData(false), tr("Below the threshold"));
    m_side->setItemText(m_side->findData(true), tr("Above the threshold"));
}

void FractionThresholdTransformWidget::loadFromEditor(IntegrationBindingEditor& editor)
{
    m_definition =
        std::dynamic_pointer_cast<FractionThresholdTransformDefinition>(editor.workingTransform());
    if (!m_definition) {
        selectSegment(m_side, QVariant());
        return;
    }
    showFraction(m_threshold, m_definition->threshold());
    selectSegment(m_side, m_definition->above());
}

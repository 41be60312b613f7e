#include "helpers/interactions/transforms/fraction_pair_transform_widget.h"

#include "helpers/interactions/integration_binding_editor.h"

#include "widgets/tovik_segmented_control.h"

#include "model/integrations/fraction_pair_transform_definition.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QSignalBlocker>

#include <limits>

namespace {

constexpr double noLevelChange = std::numeric_limits<double>::lowest();

} // namespace

FractionPairTransformWidget::FractionPairTransformWidget(QWidget* parent)
    : IntegrationTransformPropertiesWidget(parent)
{
    for (int state = 0; state < 2; ++state) {
        m_questions[state] = new QLabel;
        m_segments[state] = new TovikSegmentedControl;
        m_levels[state] = createPercentSpinBox(0, 100);
        addPairSegments(m_segments[state]);
        connect(m_segments[state], &SegmentedControl::currentIndexChanged, this,
                [this, state](int index) { onSegmentChanged(state, index); });
        connect(m_levels[state], qOverload<double>(&QDoubleSpinBox::valueChanged), this,
                [this, state](double percent) { setLevel(state, percent / 100); });
    }
    QWidget* const questions[2] = {m_questions[0], m_questions[1]};
    QWidget* const segments[2] = {m_segments[0], m_segments[1]};
    QWidget* const values[2] = {m_levels[0], m_levels[1]};
    layOutPair(questions, segments, values);
}

void FractionPairTransformWidget::retranslate()
{
    m_questions[0]->setText(tr("When the input is off, what level should be set?"));
    m_questions[1]->setText(tr("When the input is on, what level should be set?"));
    for (TovikSegmentedControl* segments : m_segments) {
        segments->setItemText(0, tr("No change"));
        segments->setItemText(1, tr("Set level"));
    }
}

void FractionPairTransformWidget::loadFromEditor(IntegrationBindingEditor& editor)
{
    m_definition =
        std::dynamic_pointer_cast<FractionPairTransformDefinition>(editor.workingTransform());
    showLevel(0);
    showLevel(1);
}

void FractionPairTransformWidget::showLevel(int state)
{
    const QSignalBlocker segmentsBlocker(m_segments[state]);
    const QSignalBlocker levelBlocker(m_levels[state]);
    const double value = level(state);
    const bool set = m_definition && value != noLevelChange;
    m_segments[state]->setCurrentIndex(m_definition ? int(set) : -1);
    // Enabled first: a change of the enabled state writes the value's text again.
    m_levels[state]->setEnabled(set);
    if (set)
        m_levels[state]->setValue(value * 100);
    else
        m_levels[state]->clear();
}

double FractionPairTransformWidget::level(int state) const
{
    if (!m_definition)
        return noLevelChange;
    return state == 0 ? m_definition->offLevel() : m_definition->onLevel();
}

void FractionPairTransformWidget::setLevel(int state, double value)
{
    if (!m_definition)
        return;
    if (state == 0)
        m_definition->setOffLevel(value);
    else
        m_definition->setOnLevel(value);
}

void FractionPairTransformWidget::onSegmentChanged(int state, int index)
{
    if (!m_definition || index < 0)
        return;
    // Off defaults to 0 %, on to 100 %.
    setLevel(state, index == 1 ? double(state) : noLevelChange);
    showLevel(state);
    if (index == 1)
        m_levels[state]->setFocus(Qt::OtherFocusReason);
}

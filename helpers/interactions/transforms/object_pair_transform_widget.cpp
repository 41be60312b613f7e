#include "helpers/interactions/transforms/object_pair_transform_widget.h"

#include "widgets/tovik_segmented_control.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

ObjectPairTransformWidget::ObjectPairTransformWidget(QWidget* parent)
    : IntegrationTransformPropertiesWidget(parent)
{
    for (int state = 0; state < 2; ++state) {
        m_questions[state] = new QLabel;
        m_segments[state] = new TovikSegmentedControl;
        m_combos[state] = new QComboBox;
        addPairSegments(m_segments[state]);
        connect(m_segments[state], &SegmentedControl::currentIndexChanged, this,
                [this, state](int index) { onSegmentChanged(state, index); });
    }
    QWidget* const questions[2] = {m_questions[0], m_questions[1]};
    QWidget* const segments[2] = {m_segments[0], m_segments[1]};
    QWidget* const values[2] = {m_combos[0], m_combos[1]};
    layOutPair(questions, segments, values);
}

void ObjectPairTransformWidget::setUp(QAbstractItemModel* model, int idRole)
{
    for (int state = 0; state < 2; ++state) {
        m_combos[state]->setModel(model);
        connect(m_combos[state], qOverload<int>(&QComboBox::activated), this,
                [this, state, idRole](int row) {
                    if (row >= 0)
                        setValue(state, m_combos[state]->itemData(row, idRole).toUInt());
                });
    }
}

void ObjectPairTransformWidget::setTexts(const QString& offQuestion, const QString& onQuestion,
                                         const QString& noText, const QString& setText)
{
    m_questions[0]->setText(offQuestion);
    m_questions[1]->setText(onQuestion);
    for (TovikSegmentedControl* segments : m_segments) {
        segments->setItemText(0, noText);
        segments->setItemText(1, setText);
    }
}

void ObjectPairTransformWidget::showValue(int state)
{
    const QSignalBlocker segmentsBlocker(m_segments[state]);
    const QSignalBlocker comboBlocker(m_combos[state]);
    const std::uint32_t id = value(state);
    const bool set = hasDefinition() && id != noChange;
    m_segments[state]->setCurrentIndex(hasDefinition() ? int(set) : -1);
    m_combos[state]->setCurrentIndex(set ? rowOf(state, id) : -1);
    m_combos[state]->setEnabled(set);
}

void ObjectPairTransformWidget::showNoEndpoint()
{
    m_defaultId = -1;
    for (int state = 0; state < 2; ++state) {
        const QSignalBlocker segmentsBlocker(m_segments[state]);
        const QSignalBlocker comboBlocker(m_combos[state]);
        m_segments[state]->setCurrentIndex(-1);
        m_combos[state]->setCurrentIndex(-1);
        m_combos[state]->setEnabled(false);
    }
}

void ObjectPairTransformWidget::setSegmentsEnabled(bool enabled)
{
    for (TovikSegmentedControl* segments : m_segments)
        segments->setEnabled(enabled);
}

void ObjectPairTransformWidget::onSegmentChanged(int state, int index)
{
    if (!hasDefinition() || index < 0)
        return;
    setValue(state, index == 1 ? std::uint32_t(m_defaultId) : noChange);
    showValue(state);
    if (index == 1)
        m_combos[state]->setFocus(Qt::OtherFocusReason);
}

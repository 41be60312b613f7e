#include "helpers/interactions/transforms/scene_pair_transform_widget.h"

#include "helpers/interactions/integration_binding_editor.h"

#include "models/item_model_engine_services.h"
#include "models/scene_filter_model.h"
#include "models/scene_model.h"

#include "widgets/tovik_segmented_control.h"

#include "model/integrations/scene_pair_transform_definition.h"

#include "zelkor_core/app/archive_object_model.h"

#include "archive/const_object_ptr.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

ScenePairTransformWidget::ScenePairTransformWidget(TovikAppEngine& engine, QWidget* parent)
    : IntegrationTransformPropertiesWidget(parent), m_scenes(new SceneFilterModel(this))
{
    m_scenes->setSourceModel(engineSceneModel(engine));
    for (int state = 0; state < 2; ++state) {
        m_questions[state] = new QLabel;
        m_segments[state] = new TovikSegmentedControl;
        m_combos[state] = new QComboBox;
        m_combos[state]->setModel(m_scenes);
        addPairSegments(m_segments[state]);
        connect(m_segments[state], &SegmentedControl::currentIndexChanged, this,
                [this, state](int index) { onSegmentChanged(state, index); });
        connect(
            m_combos[state], qOverload<int>(&QComboBox::activated), this, [this, state](int row) {
                if (row >= 0)
                    setScene(
                        state,
                        m_combos[state]->itemData(row, ArchiveObjectModel::ObjectIdRole).toUInt());
            });
    }
    QWidget* const questions[2] = {m_questions[0], m_questions[1]};
    QWidget* const segments[2] = {m_segments[0], m_segments[1]};
    QWidget* const values[2] = {m_combos[0], m_combos[1]};
    layOutPair(questions, segments, values);
}

void ScenePairTransformWidget::retranslate()
{
    m_questions[0]->setText(tr("When the input is off, which scene should be activated?"));
    m_questions[1]->setText(tr("When the input is on, which scene should be activated?"));
    for (TovikSegmentedControl* segments : m_segments) {
        segments->setItemText(0, tr("No change"));
        segments->setItemText(1, tr("Activate scene"));
    }
}

void ScenePairTransformWidget::loadFromEditor(IntegrationBindingEditor& editor)
{
    m_definition =
        std::dynamic_pointer_cast<ScenePairTransformDefinition>(editor.workingTransform());
    const IntegrationPropertyKey& sink = editor.binding().sink();
    const bool namesSpace = sink.arrayId == 45;
    m_scenes->setSpaceFilter(namesSpace ? std::int32_t(sink.objectId) : -1);
    if (namesSpace) {
        m_defaultScene =
            m_scenes->rowCount() > 0
                ? int(m_scenes->index(0, 0).data(ArchiveObjectModel::ObjectIdRole).toUInt())
                : -1;
        showScene(0);
        showScene(1);
    } else {
        m_defaultScene = -1;
        for (int state = 0; state < 2; ++state) {
            const QSignalBlocker segmentsBlocker(m_segments[state]);
            const QSignalBlocker comboBlocker(m_combos[state]);
            m_segments[state]->setCurrentIndex(-1);
            m_combos[state]->setCurrentIndex(-1);
            m_combos[state]->setEnabled(false);
        }
    }
    for (TovikSegmentedControl* segments : m_segments)
        segments->setEnabled(namesSpace);
}

void ScenePairTransformWidget::showScene(int state)
{
    const QSignalBlocker segmentsBlocker(m_segments[state]);
    const QSignalBlocker comboBlocker(m_combos[state]);
    const std::uint32_t id = scene(state);
    const bool set = m_definition && id != Archive::INVALID_OBJECT;
    m_segments[state]->setCurrentIndex(m_definition ? int(set) : -1);
    m_combos[state]->setCurrentIndex(
        set ? m_combos[state]->findData(id, ArchiveObjectModel::ObjectIdRole, Qt::MatchExactly)
            : -1);
    m_combos[state]->setEnabled(set);
}

std::uint32_t ScenePairTransformWidget::scene(int state) const
{
    if (!m_definition)
        return Archive::INVALID_OBJECT;
    return state == 0 ? m_definition->offScene() : m_definition->onScene();
}

void ScenePairTransformWidget::setScene(int state, std::uint32_t id)
{
    if (!m_definition)
        return;
    if (state == 0)
        m_definition->setOffScene(id);
    else
        m_definition->setOnScene(id);
}

void ScenePairTransformWidget::onSegmentChanged(int state, int index)
{
    if (!m_definition || index < 0)
        return;
    setScene(state, index == 1 ? std::uint32_t(m_defaultScene) : Archive::INVALID_OBJECT);
    showScene(state);
    if (index == 1)
        m_combos[state]->setFocus(Qt::OtherFocusReason);
}

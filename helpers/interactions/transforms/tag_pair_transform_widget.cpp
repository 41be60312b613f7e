#include "helpers/interactions/transforms/tag_pair_transform_widget.h"

#include "helpers/interactions/integration_binding_editor.h"

#include "models/tags/engine_tag_model.h"
#include "models/tags/tag_model.h"
#include "models/tags/tag_sort_filter_model.h"

#include "widgets/tovik_segmented_control.h"

#include "model/integrations/tag_pair_transform_definition.h"
#include "model/tag_set.h"

#include "archive/const_object_ptr.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

TagPairTransformWidget::TagPairTransformWidget(TovikAppEngine& engine, QWidget* parent)
    : IntegrationTransformPropertiesWidget(parent), m_tagModel(engineTagModel(engine)),
      m_tags(new TagSortFilterModel(this))
{
    m_tags->setTagModel(m_tagModel);
    for (int state = 0; state < 2; ++state) {
        m_questions[state] = new QLabel;
        m_segments[state] = new TovikSegmentedControl;
        m_combos[state] = new QComboBox;
        m_combos[state]->setModel(m_tags);
        addPairSegments(m_segments[state]);
        connect(m_segments[state], &SegmentedControl::currentIndexChanged, this,
                [this, state](int index) { onSegmentChanged(state, index); });
        connect(
            m_combos[state], qOverload<int>(&QComboBox::activated), this, [this, state](int row) {
                if (row >= 0)
                    setTag(state, m_combos[state]->itemData(row, TagModel::ObjectIdRole).toUInt());
            });
    }
    QWidget* const questions[2] = {m_questions[0], m_questions[1]};
    QWidget* const segments[2] = {m_segments[0], m_segments[1]};
    QWidget* const values[2] = {m_combos[0], m_combos[1]};
    layOutPair(questions, segments, values);
}

void TagPairTransformWidget::retranslate()
{
    m_questions[0]->setText(tr("When the input is off, which tag should be activated?"));
    m_questions[1]->setText(tr("When the input is on, which tag should be activated?"));
    for (TovikSegmentedControl* segments : m_segments) {
        segments->setItemText(0, tr("No change"));
        segments->setItemText(1, tr("Activate tag"));
    }
}

void TagPairTransformWidget::loadFromEditor(IntegrationBindingEditor& editor)
{
    m_definition = std::dynamic_pointer_cast<TagPairTransformDefinition>(editor.workingTransform());
    const IntegrationPropertyKey& sink = editor.binding().sink();
    const bool namesTagSet = sink.arrayId == 46;
    if (namesTagSet) {
        updateDefaultTag(sink.objectId);
        const QModelIndex root = m_tags->indexForTagSet(int(sink.objectId));
        for (int state = 0; state < 2; ++state) {
            const QSignalBlocker blocker(m_combos[state]);
            m_combos[state]->setRootModelIndex(root);
            showTag(state);
        }
    } else {
        m_defaultTag = -1;
        for (int state = 0; state < 2; ++state) {
            const QSignalBlocker segmentsBlocker(m_segments[state]);
            const QSignalBlocker comboBlocker(m_combos[state]);
            m_segments[state]->setCurrentIndex(-1);
            m_combos[state]->setCurrentIndex(-1);
            m_combos[state]->setEnabled(false);
        }
    }
    for (TovikSegmentedControl* segments : m_segments)
        segments->setEnabled(namesTagSet);
}

void TagPairTransformWidget::showTag(int state)
{
    const QSignalBlocker segmentsBlocker(m_segments[state]);
    const QSignalBlocker comboBlocker(m_combos[state]);
    const std::uint32_t id = tag(state);
    const bool set = m_definition && id != TagSet::noTag;
    m_segments[state]->setCurrentIndex(m_definition ? int(set) : -1);
    const QModelIndex index = set ? m_tags->indexForTag(int(id)) : QModelIndex();
    m_combos[state]->setCurrentIndex(
        index.isValid() && index.parent() == m_combos[state]->rootModelIndex() ? index.row() : -1);
    m_combos[state]->setEnabled(set);
}

void TagPairTransformWidget::updateDefaultTag(std::uint32_t tagSetId)
{
    m_defaultTag = -1;
    const auto tagSet = Archive::ConstObjectPtr<TagSet>::find(tagSetId);
    if (!tagSet)
        return;
    const std::uint32_t defaultTag = tagSet->defaultTag();
    if (defaultTag != TagSet::noTag)
        m_defaultTag = int(defaultTag);
    else if (!tagSet->tagIds().empty())
        m_defaultTag = int(tagSet->tagIds().front());
}

std::uint32_t TagPairTransformWidget::tag(int state) const
{
    if (!m_definition)
        return TagSet::noTag;
    return state == 0 ? m_definition->offTag() : m_definition->onTag();
}

void TagPairTransformWidget::setTag(int state, std::uint32_t id)
{
    if (!m_definition)
        return;
    if (state == 0)
        m_definition->setOffTag(id);
    else
        m_definition->setOnTag(id);
}

void TagPairTransformWidget::onSegmentChanged(int state, int index)
{
    if (!m_definition || index < 0)
        return;
    setTag(state, index == 1 ? std::uint32_t(m_defaultTag) : TagSet::noTag);
    showTag(state);
    if (index == 1)
        m_combos[state]->setFocus(Qt::OtherFocusReason);
}

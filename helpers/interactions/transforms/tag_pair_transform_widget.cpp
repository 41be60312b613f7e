#include "helpers/interactions/transforms/tag_pair_transform_widget.h"

#include "helpers/interactions/integration_binding_editor.h"

#include "models/tags/engine_tag_model.h"
#include "models/tags/tag_model.h"
#include "models/tags/tag_sort_filter_model.h"

#include "model/integrations/tag_pair_transform_definition.h"
#include "model/tag_set.h"

#include "archive/const_object_ptr.h"

#include <QComboBox>
#include <QSignalBlocker>

TagPairTransformWidget::TagPairTransformWidget(TovikAppEngine& engine, QWidget* parent)
    : ObjectPairTransformWidget(parent), m_tagModel(engineTagModel(engine)),
      m_tags(new TagSortFilterModel(this))
{
    m_tags->setTagModel(m_tagModel);
    setUp(m_tags, TagModel::ObjectIdRole);
}

void TagPairTransformWidget::retranslate()
{
    setTexts(tr("When the input is off, which tag should be activated?"),
             tr("When the input is on, which tag should be activated?"), tr("No change"),
             tr("Activate tag"));
}

void TagPairTransformWidget::loadFromEditor(IntegrationBindingEditor& editor)
{
    m_definition = std::dynamic_pointer_cast<TagPairTransformDefinition>(editor.workingTransform());
    const IntegrationPropertyKey& sink = editor.binding().sink();
    const bool namesTagSet = sink.arrayId == 46;
    if (namesTagSet) {
        updateDefaultTag(sink.objectId);
        // Both offer the set's tags in the sort model's order.
        const QModelIndex root = m_tags->indexForTagSet(int(sink.objectId));
        for (int state = 0; state < 2; ++state) {
            const QSignalBlocker blocker(combo(state));
            combo(state)->setRootModelIndex(root);
            showTag(state);
        }
    } else {
        showNoEndpoint();
    }
    setSegmentsEnabled(namesTagSet);
}

void TagPairTransformWidget::updateDefaultTag(std::uint32_t tagSetId)
{
    m_defaultId = -1;
    const auto tagSet = Archive::ConstObjectPtr<TagSet>::find(tagSetId);
    if (!tagSet)
        return;
    const std::uint32_t defaultTag = tagSet->defaultTag();
    if (defaultTag != TagSet::noTag)
        m_defaultId = int(defaultTag);
    else if (!tagSet->tagIds().empty())
        m_defaultId = int(tagSet->tagIds().front());
}

std::uint32_t TagPairTransformWidget::value(int state) const
{
    if (!m_definition)
        return noChange;
    return state == 0 ? m_definition->offTag() : m_definition->onTag();
}

void TagPairTransformWidget::setValue(int state, std::uint32_t id)
{
    if (!m_definition)
        return;
    if (state == 0)
        m_definition->setOffTag(id);
    else
        m_definition->setOnTag(id);
}

int TagPairTransformWidget::rowOf(int state, std::uint32_t id) const
{
    const QModelIndex index = m_tags->indexForTag(int(id));
    return index.isValid() && index.parent() == combo(state)->rootModelIndex() ? index.row() : -1;
}

#include "helpers/interactions/transforms/tag_equality_transform_widget.h"

#include "helpers/interactions/integration_binding_editor.h"

#include "models/tags/engine_tag_model.h"
#include "models/tags/tag_model.h"
#include "models/tags/tag_sort_filter_model.h"

#include "model/integrations/tag_equality_transform_definition.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

TagEqualityTransformWidget::TagEqualityTransformWidget(TovikAppEngine& engine, QWidget* parent)
    : IntegrationTransformPropertiesWidget(parent), m_tags(new TagSortFilterModel(this)),
      m_question(new QLabel), m_combo(new QComboBox)
{
    m_tags->setTagModel(engineTagModel(engine));
    m_combo->setModel(m_tags);
    connect(m_combo, qOverload<int>(&QComboBox::activated), this, [this](int row) {
        if (m_definition && row >= 0)
            m_definition->setTag(m_tags->index(row, 0, m_combo->rootModelIndex())
                                     .data(TagModel::ObjectIdRole)
                                     .toUInt());
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_question);
    layout->addWidget(m_combo);
    layout->addStretch(1);
    setFocusProxy(m_combo);
}

void TagEqualityTransformWidget::retranslate()
{
    m_question->setText(tr("Which tag do you want to match?"));
}

void TagEqualityTransformWidget::loadFromEditor(IntegrationBindingEditor& editor)
{
    m_definition =
        std::dynamic_pointer_cast<TagEqualityTransformDefinition>(editor.workingTransform());
    const IntegrationPropertyKey& source = editor.binding().source();
    const bool namesTagSet = source.arrayId == 46;
    const QSignalBlocker blocker(m_combo);
    m_combo->setRootModelIndex(namesTagSet ? m_tags->indexForTagSet(int(source.objectId))
                                           : QModelIndex());
    const QModelIndex current =
        namesTagSet && m_definition ? m_tags->indexForTag(int(m_definition->tag())) : QModelIndex();
    m_combo->setCurrentIndex(
        current.isValid() && current.parent() == m_combo->rootModelIndex() ? current.row() : -1);
    m_combo->setEnabled(namesTagSet);
}

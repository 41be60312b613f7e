#include "helpers/interactions/transforms/tag_advance_transform_widget.h"

#include "helpers/interactions/integration_binding_editor.h"

#include "widgets/object_id_subset_widget.h"
#include "widgets/tovik_segmented_control.h"

#include "model/integrations/tag_advance_transform_definition.h"
#include "model/object_display_names.h"
#include "model/tag_set.h"

#include "archive/const_object_ptr.h"

#include <QLabel>

namespace {

using TagContent = TagAdvanceTransformDefinition::Content;

} // namespace

TagAdvanceTransformWidget::TagAdvanceTransformWidget(QWidget* parent)
    : IntegrationTransformPropertiesWidget(parent), m_orderQuestion(new QLabel),
      m_order(new TovikSegmentedControl), m_contentQuestion(new QLabel),
      m_content(new TovikSegmentedControl),
      m_subsetWidget(new ObjectIdSubsetWidget(&m_subset, &m_names))
{
    addOrderSegments(m_order);
    for (auto content : {TagContent::AllTags, TagContent::Custom})
        m_content->addItem(QString(), int(content));
    connect(m_order, &SegmentedControl::currentIndexChanged, this, [this](int index) {
        if (m_definition && index >= 0)
            m_definition->setMode(
                TagAdvanceTransformDefinition::Mode(m_order->itemData(index).toInt()));
    });
    connect(m_content, &SegmentedControl::currentIndexChanged, this,
            &TagAdvanceTransformWidget::onContentChanged);
    connect(&m_subset, &OrderedSubsetOfObjectIds::subsetChanged, this,
            &TagAdvanceTransformWidget::storeCustomTags);
    connect(&m_subset, &OrderedSubsetOfObjectIds::subsetOrderChanged, this,
            &TagAdvanceTransformWidget::storeCustomTags);
    m_subsetWidget->hide();
    layOutAdvance(m_orderQuestion, m_order, m_contentQuestion, m_content, m_subsetWidget);
}

void TagAdvanceTransformWidget::retranslate()
{
    m_orderQuestion->setText(tr("In what order should the tags be activated?"));
    m_contentQuestion->setText(tr("Which tags should be activated?"));
    m_order->setItemText(m_order->findData(0), tr("Sequential"));
    m_order->setItemText(m_order->findData(1), tr("Random"));
    m_content->setItemText(m_content->findData(int(TagContent::Custom)), tr("Custom"));
    m_subsetWidget->setIncludedTitle(tr("Tags"));
    m_subsetWidget->setExcludedTitle(tr("Unused tags"));
    updateContentTexts();
}

void TagAdvanceTransformWidget::loadFromEditor(IntegrationBindingEditor& editor)
{
    m_names.clear();
    m_definition =
        std::dynamic_pointer_cast<TagAdvanceTransformDefinition>(editor.workingTransform());
    const IntegrationPropertyKey& sink = editor.binding().sink();
    m_tagSetId = sink.arrayId == 46 ? int(sink.objectId) : -1;
    refreshSubset();
    selectSegment(m_order, m_definition ? QVariant(int(m_definition->storedMode())) : QVariant());
    // Any stored content other than 0 acts as Custom, so the segment follows the meaning.
    selectSegment(m_content, m_definition ? QVariant(int(m_definition->content())) : QVariant());
    m_subsetWidget->setVisible(isCustom());
    m_subsetWidget->scrollToStart();
    updateContentTexts();
}

void TagAdvanceTransformWidget::refreshSubset()
{
    const auto tagSet = m_tagSetId < 0
                            ? Archive::ConstObjectPtr<TagSet>()
                            : Archive::ConstObjectPtr<TagSet>::find(std::uint32_t(m_tagSetId));
    if (!tagSet) {
        m_subset.clear();
        return;
    }
    const std::vector<unsigned int> candidates(tagSet->tagIds().begin(), tagSet->tagIds().end());
    // Stored ids the set no longer holds are passed on as they stand.
    m_subset.setIds(candidates, isCustom() ? std::vector<unsigned int>(m_definition->tags().begin(),
                                                                       m_definition->tags().end())
                                           : candidates);
}

void TagAdvanceTransformWidget::onContentChanged(int index)
{
    if (!m_definition || index < 0)
        return;
    m_definition->setContent(TagContent(m_content->itemData(index).toInt()));
    storeCustomTags();
    m_subsetWidget->setVisible(isCustom());
}

void TagAdvanceTransformWidget::storeCustomTags()
{
    if (!m_definition)
        return;
    if (isCustom())
        m_definition->setTags({m_subset.subset().begin(), m_subset.subset().end()});
    else
        m_definition->setTags({});
}

void TagAdvanceTransformWidget::updateContentTexts()
{
    const QString tagSet =
        m_tagSetId < 0 ? QString() : tagSetDisplayName(std::uint32_t(m_tagSetId)).text;
    m_content->setItemText(m_content->findData(int(TagContent::AllTags)),
                           tr("All tags in %1").arg(tagSet));
}

bool TagAdvanceTransformWidget::isCustom() const
{
    return m_definition && m_definition->content() == TagContent::Custom;
}

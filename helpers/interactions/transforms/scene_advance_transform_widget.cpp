#include "helpers/interactions/transforms/scene_advance_transform_widget.h"

#include "helpers/interactions/integration_binding_editor.h"

#include "widgets/object_id_subset_widget.h"
#include "widgets/tovik_segmented_control.h"

#include "appengine/usage_tracker.h"

#include "model/integrations/scene_advance_transform_definition.h"
#include "model/object_display_names.h"
#include "model/programming/scene.h"

#include "archive/const_object_ptr.h"

#include <QLabel>

#include <map>

namespace {

using SceneContent = SceneAdvanceTransformDefinition::Content;

} // namespace

SceneAdvanceTransformWidget::SceneAdvanceTransformWidget(QWidget* parent)
    : IntegrationTransformPropertiesWidget(parent), m_orderQuestion(new QLabel),
      m_order(new TovikSegmentedControl), m_contentQuestion(new QLabel),
      m_content(new TovikSegmentedControl),
      m_subsetWidget(new ObjectIdSubsetWidget(&m_subset, &m_names))
{
    addOrderSegments(m_order);
    for (auto content :
         {SceneContent::AllScenes, SceneContent::AllScenesExceptOff, SceneContent::Custom})
        m_content->addItem(QString(), int(content));
    connect(m_order, &SegmentedControl::currentIndexChanged, this, [this](int index) {
        if (m_definition && index >= 0)
            m_definition->setMode(
                SceneAdvanceTransformDefinition::Mode(m_order->itemData(index).toInt()));
    });
    connect(m_content, &SegmentedControl::currentIndexChanged, this,
            &SceneAdvanceTransformWidget::onContentChanged);
    connect(&m_subset, &OrderedSubsetOfObjectIds::subsetChanged, this,
            &SceneAdvanceTransformWidget::storeCustomScenes);
    connect(&m_subset, &OrderedSubsetOfObjectIds::subsetOrderChanged, this,
            &SceneAdvanceTransformWidget::storeCustomScenes);
    m_subsetWidget->hide();
    layOutAdvance(m_orderQuestion, m_order, m_contentQuestion, m_content, m_subsetWidget);
}

void SceneAdvanceTransformWidget::retranslate()
{
    m_orderQuestion->setText(tr("In what order should the scenes be activated?"));
    m_contentQuestion->setText(tr("Which scenes should be activated?"));
    m_order->setItemText(m_order->findData(0), tr("Sequential"));
    m_order->setItemText(m_order->findData(1), tr("Random"));
    m_content->setItemText(m_content->findData(int(SceneContent::Custom)), tr("Custom"));
    m_subsetWidget->setIncludedTitle(tr("Scenes"));
    m_subsetWidget->setExcludedTitle(tr("Unused scenes"));
    updateContentTexts();
}

void SceneAdvanceTransformWidget::loadFromEditor(IntegrationBindingEditor& editor)
{
    m_names.clear();
    m_definition =
        std::dynamic_pointer_cast<SceneAdvanceTransformDefinition>(editor.workingTransform());
    const IntegrationPropertyKey& sink = editor.binding().sink();
    m_spaceId = sink.arrayId == 45 ? int(sink.objectId) : -1;
    refreshSubset();
    selectSegment(m_order, m_definition ? QVariant(int(m_definition->storedMode())) : QVariant());
    selectSegment(m_content,
                  m_definition ? QVariant(int(m_definition->storedContent())) : QVariant());
    m_subsetWidget->setVisible(isCustom());
    m_subsetWidget->scrollToStart();
    updateContentTexts();
}

std::vector<unsigned int> SceneAdvanceTransformWidget::scenesOfSpace(std::uint32_t spaceId)
{
    // Ids ascend, so the first id entered for a number is the lower one.
    std::map<std::uint32_t, unsigned int> byNumber;
    const bitvector& scenes = UsageTracker::getScenesInSpace(spaceId);
    for (auto id = scenes.find_first(); id != bitvector::npos; id = scenes.find_next(id))
        if (const auto scene = Archive::ConstObjectPtr<Scene>::find(std::uint32_t(id)))
            byNumber.emplace(scene->userObjectId().number(), unsigned(id));
    std::vector<unsigned int> ids;
    ids.reserve(byNumber.size());
    for (const auto& entry : byNumber)
        ids.push_back(entry.second);
    return ids;
}

void SceneAdvanceTransformWidget::refreshSubset()
{
    if (m_spaceId < 0) {
        m_subset.clear();
        return;
    }
    const std::vector<unsigned int> candidates = scenesOfSpace(std::uint32_t(m_spaceId));
    // Stored ids the space no longer holds are passed on as they stand.
    m_subset.setIds(candidates, isCustom()
                                    ? std::vector<unsigned int>(m_definition->scenes().begin(),
                                                                m_definition->scenes().end())
                                    : candidates);
}

void SceneAdvanceTransformWidget::onContentChanged(int index)
{
    if (!m_definition || index < 0)
        return;
    m_definition->setContent(SceneContent(m_content->itemData(index).toInt()));
    storeCustomScenes();
    m_subsetWidget->setVisible(isCustom());
}

void SceneAdvanceTransformWidget::storeCustomScenes()
{
    if (!m_definition)
        return;
    if (isCustom())
        m_definition->setScenes({m_subset.subset().begin(), m_subset.subset().end()});
    else
        m_definition->setScenes({});
}

void SceneAdvanceTransformWidget::updateContentTexts()
{
    const QString space = m_spaceId < 0 ? QString() : spaceDisplayName(std::uint32_t(m_spaceId));
    m_content->setItemText(m_content->findData(int(SceneContent::AllScenes)),
                           tr("All scenes in %1").arg(space));
    m_content->setItemText(m_content->findData(int(SceneContent::AllScenesExceptOff)),
                           tr("All scenes in %1 except Off").arg(space));
}

bool SceneAdvanceTransformWidget::isCustom() const
{
    return m_definition && m_definition->content() == SceneContent::Custom;
}

#include "helpers/interactions/integration_transform_properties_page.h"

#include "helpers/interactions/integration_binding_editor.h"
#include "helpers/interactions/integration_binding_waypoint_widget.h"
#include "helpers/interactions/transforms/flip_bool_transform_widget.h"
#include "helpers/interactions/transforms/fraction_pair_transform_widget.h"
#include "helpers/interactions/transforms/fraction_raise_lower_transform_widget.h"
#include "helpers/interactions/transforms/fraction_threshold_transform_widget.h"
#include "helpers/interactions/transforms/scene_advance_transform_widget.h"
#include "helpers/interactions/transforms/scene_equality_transform_widget.h"
#include "helpers/interactions/transforms/scene_lookup_transform_widget.h"
#include "helpers/interactions/transforms/scene_number_transform_widget.h"
#include "helpers/interactions/transforms/scene_pair_transform_widget.h"
#include "helpers/interactions/transforms/tag_advance_transform_widget.h"
#include "helpers/interactions/transforms/tag_equality_transform_widget.h"
#include "helpers/interactions/transforms/tag_fraction_transform_widget.h"
#include "helpers/interactions/transforms/tag_lookup_transform_widget.h"
#include "helpers/interactions/transforms/tag_pair_transform_widget.h"

#include "widgets/tovik_title_label.h"

#include "model/integrations/flip_bool_transform_definition.h"
#include "model/integrations/fraction_pair_transform_definition.h"
#include "model/integrations/fraction_raise_lower_transform_definition.h"
#include "model/integrations/fraction_threshold_transform_definition.h"
#include "model/integrations/scene_advance_transform_definition.h"
#include "model/integrations/scene_equality_transform_definition.h"
#include "model/integrations/scene_lookup_transform_definition.h"
#include "model/integrations/scene_number_transform_definition.h"
#include "model/integrations/scene_pair_transform_definition.h"
#include "model/integrations/tag_advance_transform_definition.h"
#include "model/integrations/tag_equality_transform_definition.h"
#include "model/integrations/tag_fraction_transform_definition.h"
#include "model/integrations/tag_lookup_transform_definition.h"
#include "model/integrations/tag_pair_transform_definition.h"

#include <QStackedWidget>
#include <QVBoxLayout>

IntegrationTransformPropertiesPage::IntegrationTransformPropertiesPage(
    QWidget* helper, TovikAppEngine& engine, IntegrationBindingEditor* editor)
    : HelperPage(helper), m_editor(editor), m_title(new TovikTitleLabel),
      m_stack(new QStackedWidget), m_waypoints(new IntegrationBindingWaypointWidget(editor))
{
    m_waypoints->setCurrentStep(1);
    // In the order of the stack; the assignment widgets place their dialogs over the page's
    // window, so they are built inside the page.
    registerWidget(FractionPairTransformDefinition::metaData, new FractionPairTransformWidget);
    registerWidget(FractionRaiseLowerTransformDefinition::metaData,
                   new FractionRaiseLowerTransformWidget);
    registerWidget(FractionThresholdTransformDefinition::metaData,
                   new FractionThresholdTransformWidget);
    registerWidget(FlipBoolTransformDefinition::metaData, new FlipBoolTransformWidget);
    registerWidget(SceneAdvanceTransformDefinition::metaData, new SceneAdvanceTransformWidget);
    registerWidget(SceneEqualityTransformDefinition::metaData,
                   new SceneEqualityTransformWidget(engine));
    registerWidget(SceneLookupTransformDefinition::metaData,
                   new SceneLookupTransformWidget(engine));
    registerWidget(SceneNumberTransformDefinition::metaData,
                   new SceneNumberTransformWidget(engine, this));
    registerWidget(ScenePairTransformDefinition::metaData, new ScenePairTransformWidget(engine));
    registerWidget(TagAdvanceTransformDefinition::metaData, new TagAdvanceTransformWidget);
    registerWidget(TagEqualityTransformDefinition::metaData,
                   new TagEqualityTransformWidget(engine));
    registerWidget(TagFractionTransformDefinition::metaData,
                   new TagFractionTransformWidget(engine, this));
    registerWidget(TagLookupTransformDefinition::metaData, new TagLookupTransformWidget(engine));
    registerWidget(TagPairTransformDefinition::metaData, new TagPairTransformWidget(engine));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_waypoints);
    layout->addWidget(m_title);
    layout->addWidget(m_stack, 1);
    layout->addStretch(0);
}

void IntegrationTransformPropertiesPage::registerWidget(
    const IntegrationTransformDefinition::MetaData& metaData,
    IntegrationTransformPropertiesWidget* widget)
{
    m_stack->addWidget(widget);
    m_widgets[&metaData] = widget;
}

IntegrationTransformPropertiesWidget* IntegrationTransformPropertiesPage::widgetFor() const
{
    const auto& working = m_editor->workingTransform();
    if (!working)
        return nullptr;
    const auto found = m_widgets.find(&working->classMetaData());
    return found == m_widgets.end() ? nullptr : found->second;
}

void IntegrationTransformPropertiesPage::retranslate()
{
    updateTitle();
}

bool IntegrationTransformPropertiesPage::isValid() const
{
    const IntegrationTransformPropertiesWidget* widget = widgetFor();
    return !widget || widget->isValid();
}

void IntegrationTransformPropertiesPage::enter()
{
    m_editor->beginTransformEdit();
    selectWidget();
    updateTitle();
    setFocusProxy(widgetFor());
}

bool IntegrationTransformPropertiesPage::leave(HelperLeaveReason reason)
{
    if (reason != HelperLeaveReason::Finish && reason != HelperLeaveReason::Cancel)
        return false;
    if (m_validityConnection)
        disconnect(m_validityConnection);
    m_validityConnection = {};
    if (reason == HelperLeaveReason::Finish)
        m_editor->commitTransformEdit();
    else
        m_editor->discardTransformEdit();
    return true;
}

void IntegrationTransformPropertiesPage::selectWidget()
{
    IntegrationTransformPropertiesWidget* widget = widgetFor();
    // Without a transform (or with a kind no widget edits) the page shows only its title.
    m_stack->setVisible(widget != nullptr);
    if (!widget)
        return;
    m_validityConnection = connect(widget, &IntegrationTransformPropertiesWidget::validityChanged,
                                   this, &HelperPage::validityChanged);
    widget->loadFromEditor(*m_editor);
    m_stack->setCurrentWidget(widget);
}

void IntegrationTransformPropertiesPage::updateTitle()
{
    const auto& transform = m_editor->binding().transform();
    m_title->setText(transform ? transform->classMetaData().getEditPrompt() : QString());
}

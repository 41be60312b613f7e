#include "helpers/interactions/transforms/scene_lookup_transform_widget.h"

#include "helpers/interactions/integration_binding_editor.h"
#include "helpers/interactions/lookup/drag_enabled_scene_model.h"
#include "helpers/interactions/lookup/draggable_card_list_view.h"
#include "helpers/interactions/lookup/scene_lookup_list_view.h"
#include "helpers/interactions/lookup/scene_lookup_model.h"

#include "widgets/tovik_subtitle_label.h"

#include "models/item_model_engine_services.h"
#include "models/scene_filter_model.h"
#include "models/scene_model.h"

#include "model/integrations/scene_lookup_transform_definition.h"

SceneLookupTransformWidget::SceneLookupTransformWidget(TovikAppEngine& engine, QWidget* parent)
    : IntegrationTransformPropertiesWidget(parent),
      m_dragModel(new DragEnabledSceneModel(engineSceneModel(engine), this)),
      m_filter(new SceneFilterModel(this)), m_lookup(new SceneLookupModel(this)),
      m_subtitle(new TovikSubtitleLabel), m_cards(new DraggableCardListView(this)),
      m_slots(new SceneLookupListView(this))
{
    m_filter->setSourceModel(m_dragModel);
    m_cards->setModel(m_filter);
    m_slots->setModel(m_lookup);
    connect(m_lookup, &SceneLookupModel::sceneIdsChanged, this,
            [this](const std::vector<Archive::ObjectId>& ids) {
                if (!m_definition)
                    return;
                for (std::size_t position = 0; position < ids.size(); ++position)
                    m_definition->setEntry(std::uint32_t(position), ids[position]);
            });
    layOutLookup(m_subtitle, m_cards, m_slots);
}

void SceneLookupTransformWidget::retranslate()
{
    m_subtitle->setText(tr("Associate project scenes by dragging onto numbered list."));
}

void SceneLookupTransformWidget::loadFromEditor(IntegrationBindingEditor& editor)
{
    m_definition =
        std::dynamic_pointer_cast<SceneLookupTransformDefinition>(editor.workingTransform());
    const IntegrationPropertyKey& sink = editor.binding().sink();
    const bool namesSpace = sink.arrayId == 45;
    m_filter->setSpaceFilter(namesSpace ? std::int32_t(sink.objectId) : -1);
    m_lookup->setObjectIds(m_definition ? m_definition->scenes()
                                        : std::vector<Archive::ObjectId>());
    m_cards->setEnabled(namesSpace);
    m_slots->setEnabled(namesSpace);
}

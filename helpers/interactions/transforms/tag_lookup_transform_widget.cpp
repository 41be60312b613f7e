#include "helpers/interactions/transforms/tag_lookup_transform_widget.h"

#include "helpers/interactions/integration_binding_editor.h"
#include "helpers/interactions/lookup/drag_enabled_tag_model.h"
#include "helpers/interactions/lookup/draggable_card_list_view.h"
#include "helpers/interactions/lookup/tag_lookup_list_view.h"
#include "helpers/interactions/lookup/tag_lookup_model.h"

#include "widgets/tovik_subtitle_label.h"

#include "models/tags/engine_tag_model.h"

#include "model/integrations/tag_lookup_transform_definition.h"

TagLookupTransformWidget::TagLookupTransformWidget(TovikAppEngine& engine, QWidget* parent)
    : IntegrationTransformPropertiesWidget(parent),
      m_dragModel(new DragEnabledTagModel(engineTagModel(engine), this)),
      m_lookup(new TagLookupModel(this)), m_subtitle(new TovikSubtitleLabel),
      m_cards(new DraggableCardListView(this)), m_slots(new TagLookupListView(this))
{
    m_cards->setModel(m_dragModel);
    m_slots->setModel(m_lookup);
    connect(m_lookup, &TagLookupModel::tagIdsChanged, this,
            [this](const std::vector<Archive::ObjectId>& ids) {
                if (!m_definition)
                    return;
                for (std::size_t position = 0; position < ids.size(); ++position)
                    m_definition->setEntry(std::uint32_t(position), ids[position]);
            });
    layOutLookup(m_subtitle, m_cards, m_slots);
}

void TagLookupTransformWidget::retranslate()
{
    m_subtitle->setText(tr("Associate project tags by dragging onto numbered list."));
}

void TagLookupTransformWidget::loadFromEditor(IntegrationBindingEditor& editor)
{
    m_definition =
        std::dynamic_pointer_cast<TagLookupTransformDefinition>(editor.workingTransform());
    const IntegrationPropertyKey& sink = editor.binding().sink();
    const bool namesTagSet = sink.arrayId == 46;
    m_cards->setRootIndex(namesTagSet ? m_dragModel->indexForTagSet(int(sink.objectId))
                                      : QModelIndex());
    m_lookup->setObjectIds(m_definition ? m_definition->tags() : std::vector<Archive::ObjectId>());
    m_cards->setEnabled(namesTagSet);
    m_slots->setEnabled(namesTagSet);
}

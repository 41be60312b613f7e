// The tag lookup table: tag cards of the output's tag set dragged onto numbered slots.
#pragma once

#include "helpers/interactions/transforms/integration_transform_properties_widget.h"

#include <memory>

class TagLookupTransformDefinition;
class TagLookupModel;
class TagLookupListView;
class DraggableCardListView;
class DragEnabledTagModel;
class TovikAppEngine;
class TovikSubtitleLabel;

class TagLookupTransformWidget : public IntegrationTransformPropertiesWidget
{
    Q_OBJECT

public:
    TagLookupTransformWidget(TovikAppEngine& engine, QWidget* parent = nullptr);

    void retranslate() override;
    void loadFromEditor(IntegrationBindingEditor& editor) override;

private:
    std::shared_ptr<TagLookupTransformDefinition> m_definition;
    DragEnabledTagModel* m_dragModel;

    TagLookupModel* m_lookup;
    TovikSubtitleLabel* m_subtitle;
    DraggableCardListView* m_cards;
    TagLookupListView* m_slots;
};

// Chooses the tag the input must equal, among those of the input's tag set.
#pragma once

#include "helpers/interactions/transforms/integration_transform_properties_widget.h"

#include <memory>

class TagEqualityTransformDefinition;
class QComboBox;
class QLabel;
class TovikAppEngine;
class TagSortFilterModel;

class TagEqualityTransformWidget : public IntegrationTransformPropertiesWidget
{
    Q_OBJECT

public:
    TagEqualityTransformWidget(TovikAppEngine& engine, QWidget* parent = nullptr);

    void retranslate() override;
    void loadFromEditor(IntegrationBindingEditor& editor) override;

private:
    std::shared_ptr<TagEqualityTransformDefinition> m_definition;
    TagSortFilterModel* m_tags;
    QLabel* m_question;
    QComboBox* m_combo;
};

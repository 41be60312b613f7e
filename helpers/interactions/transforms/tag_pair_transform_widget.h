// Edits the tag pair transform: for the input's off and on states, "No change" or the tag of the
// output's tag set to activate.
#pragma once

#include "helpers/interactions/transforms/integration_transform_properties_widget.h"

#include <cstdint>
#include <memory>

class QComboBox;
class QLabel;
class TagModel;
class TagPairTransformDefinition;
class TagSortFilterModel;
class TovikAppEngine;
class TovikSegmentedControl;

class TagPairTransformWidget : public IntegrationTransformPropertiesWidget
{
    Q_OBJECT

public:
    TagPairTransformWidget(TovikAppEngine& engine, QWidget* parent = nullptr);

    void retranslate() override;
    void loadFromEditor(IntegrationBindingEditor& editor) override;

    // Shows the tag of the state (0 off, 1 on) without writing back.
    void showTag(int state);

private:
    // The set's default tag, else its first tag, else none.
    void updateDefaultTag(std::uint32_t tagSetId);
    std::uint32_t tag(int state) const;
    void setTag(int state, std::uint32_t id);
    void onSegmentChanged(int state, int index);

    TagModel* m_tagModel;
    TagSortFilterModel* m_tags;
    std::shared_ptr<TagPairTransformDefinition> m_definition;
    int m_defaultTag = -1;
    QLabel* m_questions[2];
    TovikSegmentedControl* m_segments[2];
    QComboBox* m_combos[2];
};

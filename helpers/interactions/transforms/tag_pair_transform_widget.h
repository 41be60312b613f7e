// Edits the tag pair transform: for the input's off and on states, "No change" or the tag of the
// output's tag set to activate.
#pragma once

#include "helpers/interactions/transforms/object_pair_transform_widget.h"

#include <memory>

class TagModel;
class TagPairTransformDefinition;
class TagSortFilterModel;
class TovikAppEngine;

class TagPairTransformWidget : public ObjectPairTransformWidget
{
    Q_OBJECT

public:
    TagPairTransformWidget(TovikAppEngine& engine, QWidget* parent = nullptr);

    void retranslate() override;
    void loadFromEditor(IntegrationBindingEditor& editor) override;

    // Shows the tag of the state (0 off, 1 on) without writing back.
    void showTag(int state) { showValue(state); }

protected:
    bool hasDefinition() const override { return m_definition != nullptr; }
    std::uint32_t value(int state) const override;
    void setValue(int state, std::uint32_t id) override;
    int rowOf(int state, std::uint32_t id) const override;

private:
    // The set's default tag, else its first tag, else none.
    void updateDefaultTag(std::uint32_t tagSetId);

    TagModel* m_tagModel;
    TagSortFilterModel* m_tags;
    std::shared_ptr<TagPairTransformDefinition> m_definition;
};

// Edits the scene advance transform: the order in which the scenes of the output's space are
// activated, and which of them take part (all, all but Off, or a custom ordered list).
#pragma once

#include "helpers/interactions/transforms/integration_transform_properties_widget.h"

#include "programming/presets/ordered_subset_of_object_ids.h"
#include "programming/presets/scene_name_lookup.h"

#include <cstdint>
#include <memory>
#include <vector>

class ObjectIdSubsetWidget;
class QLabel;
class SceneAdvanceTransformDefinition;
class TovikSegmentedControl;

class SceneAdvanceTransformWidget : public IntegrationTransformPropertiesWidget
{
    Q_OBJECT

public:
    explicit SceneAdvanceTransformWidget(QWidget* parent = nullptr);

    void retranslate() override;
    void loadFromEditor(IntegrationBindingEditor& editor) override;

    // The scenes of the space by ascending user number; of two with one number the lower id.
    static std::vector<unsigned int> scenesOfSpace(std::uint32_t spaceId);

private:
    void refreshSubset();
    void onContentChanged(int index);
    void storeCustomScenes();
    void updateContentTexts();
    bool isCustom() const;

    OrderedSubsetOfObjectIds m_subset;
    SceneNameLookup m_names;
    std::shared_ptr<SceneAdvanceTransformDefinition> m_definition;
    int m_spaceId = -1;
    QLabel* m_orderQuestion;
    TovikSegmentedControl* m_order;
    QLabel* m_contentQuestion;
    TovikSegmentedControl* m_content;
    ObjectIdSubsetWidget* m_subsetWidget;
};

// Edits the tag advance transform: the order in which the tags of the output's tag set are
// activated, and which of them take part (all, or a custom ordered list).
#pragma once

#include "helpers/interactions/transforms/integration_transform_properties_widget.h"

#include "programming/presets/ordered_subset_of_object_ids.h"
#include "programming/presets/tag_name_lookup.h"

#include <memory>
#include <vector>

class ObjectIdSubsetWidget;
class QLabel;
class TagAdvanceTransformDefinition;
class TovikSegmentedControl;

class TagAdvanceTransformWidget : public IntegrationTransformPropertiesWidget
{
    Q_OBJECT

public:
    explicit TagAdvanceTransformWidget(QWidget* parent = nullptr);

    void retranslate() override;
    void loadFromEditor(IntegrationBindingEditor& editor) override;

private:
    void refreshSubset();
    void onContentChanged(int index);
    void storeCustomTags();
    void updateContentTexts();
    bool isCustom() const;

    OrderedSubsetOfObjectIds m_subset;
    TagNameLookup m_names;
    std::shared_ptr<TagAdvanceTransformDefinition> m_definition;
    int m_tagSetId = -1;
    QLabel* m_orderQuestion;
    TovikSegmentedControl* m_order;
    QLabel* m_contentQuestion;
    TovikSegmentedControl* m_content;
    ObjectIdSubsetWidget* m_subsetWidget;
};

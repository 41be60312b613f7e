// The simple transform property widgets over the binding editor's working transform: loading
// writes nothing back, user changes write through at once, values no control shows stay.
#include "interactions_project_test.h"
#include "transform_widget_loading.h"

#include "helpers/interactions/integration_binding_editor.h"
#include "helpers/interactions/lookup/draggable_card_list_view.h"
#include "helpers/interactions/lookup/scene_lookup_list_view.h"
#include "helpers/interactions/transforms/flip_bool_transform_widget.h"
#include "helpers/interactions/transforms/fraction_raise_lower_transform_widget.h"
#include "helpers/interactions/transforms/fraction_threshold_transform_widget.h"
#include "helpers/interactions/transforms/scene_equality_transform_widget.h"
#include "helpers/interactions/transforms/scene_lookup_transform_widget.h"
#include "helpers/interactions/transforms/tag_equality_transform_widget.h"
#include "helpers/interactions/transforms/tag_lookup_transform_widget.h"

#include "models/item_model_engine_services.h"
#include "models/scene_model.h"

#include "widgets/tovik_segmented_control.h"

#include "model/integrations/flip_bool_transform_definition.h"
#include "model/integrations/fraction_raise_lower_transform_definition.h"
#include "model/integrations/fraction_threshold_transform_definition.h"
#include "model/integrations/scene_equality_transform_definition.h"
#include "model/integrations/scene_lookup_transform_definition.h"
#include "model/integrations/tag_equality_transform_definition.h"

#include <QComboBox>

#include <QDoubleSpinBox>

namespace {

using namespace InteractionsTest;

class TransformWidgetsTest : public InteractionsProjectTest
{
protected:
    void registerServices() override
    {
        InteractionsProjectTest::registerServices();
        registerItemModelEngineServices();
    }
    void SetUp() override
    {
        InteractionsProjectTest::SetUp();
        editor = std::make_unique<IntegrationBindingEditor>(*engine);
        editor->startNew();
    }
    void TearDown() override
    {
        editor.reset();
        InteractionsProjectTest::TearDown();
    }
    template <typename Definition>
    std::shared_ptr<Definition> load(IntegrationTransformPropertiesWidget& widget,
                                     std::unique_ptr<Definition> definition)
    {
        return loadTransform(*editor, widget, std::move(definition));
    }
    static QStringList texts(const SegmentedControl* segments)
    {
        QStringList result;
        for (int i = 0; i < segments->count(); ++i)
            result << segments->itemText(i);
        return result;
    }

    std::unique_ptr<IntegrationBindingEditor> editor;
};

} // namespace

TEST_F(TransformWidgetsTest, FlipSegmentsLoadSilentlyAndWriteTheTrigger)
{
    FlipBoolTransformWidget widget;
    auto stored = std::make_unique<FlipBoolTransformDefinition>();
    stored->setTrigger(FlipBoolTransformDefinition::Trigger::Any);
    auto definition = load(widget, std::move(stored));
    ASSERT_TRUE(definition);
    auto* segments = widget.findChild<TovikSegmentedControl*>();
    EXPECT_EQ(texts(segments), (QStringList{"On", "Off", "Any"}));
    EXPECT_EQ(segments->currentIndex(), 2);
    EXPECT_EQ(definition->trigger(), FlipBoolTransformDefinition::Trigger::Any);
    segments->setCurrentIndex(1);
    EXPECT_EQ(definition->trigger(), FlipBoolTransformDefinition::Trigger::Off);
}

TEST_F(TransformWidgetsTest, RaiseLowerStepIsAPercentFromMinusToPlusHundred)
{
    FractionRaiseLowerTransformWidget widget;
    auto stored = std::make_unique<FractionRaiseLowerTransformDefinition>();
    stored->setStep(-0.12345);
    auto definition = load(widget, std::move(stored));
    auto* box = widget.findChild<QDoubleSpinBox*>();
    EXPECT_EQ(box->text(), QStringLiteral("-12.35%"));
    // Shown rounded, written back only on a user change.
    EXPECT_DOUBLE_EQ(definition->step(), -0.12345);
    EXPECT_DOUBLE_EQ(box->minimum(), -100);
    EXPECT_DOUBLE_EQ(box->maximum(), 100);
    box->setValue(40);
    EXPECT_DOUBLE_EQ(definition->step(), 0.4);
}

TEST_F(TransformWidgetsTest, ThresholdLevelAndSide)
{
    FractionThresholdTransformWidget widget;
    auto stored = std::make_unique<FractionThresholdTransformDefinition>();
    stored->setThreshold(0.3);
    stored->setAbove(false);
    auto definition = load(widget, std::move(stored));
    auto* box = widget.findChild<QDoubleSpinBox*>();
    auto* side = widget.findChild<TovikSegmentedControl*>();
    EXPECT_EQ(box->text(), QStringLiteral("30.00%"));
    EXPECT_DOUBLE_EQ(box->minimum(), 0);
    EXPECT_DOUBLE_EQ(box->maximum(), 100);
    EXPECT_EQ(texts(side), (QStringList{"Below the threshold", "Above the threshold"}));
    EXPECT_EQ(side->currentIndex(), 0);
    EXPECT_FALSE(definition->above());
    side->setCurrentIndex(1);
    box->setValue(75);
    EXPECT_TRUE(definition->above());
    EXPECT_DOUBLE_EQ(definition->threshold(), 0.75);
}

TEST_F(TransformWidgetsTest, ADefinitionOfAnotherKindIsNeverWritten)
{
    FractionThresholdTransformWidget widget;
    auto definition = load(widget, std::make_unique<FractionRaiseLowerTransformDefinition>());
    widget.findChild<QDoubleSpinBox*>()->setValue(60);
    widget.findChild<TovikSegmentedControl*>()->setCurrentIndex(0);
    EXPECT_DOUBLE_EQ(definition->step(), 0.0);
}

TEST_F(TransformWidgetsTest, EqualityWithoutASpaceOrTagSetIsDisabledAndKeepsTheValue)
{
    editor->setSource(digitalInput(0));
    SceneEqualityTransformWidget scenes(*engine);
    auto stored = std::make_unique<SceneEqualityTransformDefinition>();
    stored->setScene(4);
    auto scene = load(scenes, std::move(stored));
    auto* sceneCombo = scenes.findChild<QComboBox*>();
    EXPECT_FALSE(sceneCombo->isEnabled());
    EXPECT_EQ(sceneCombo->currentIndex(), -1);
    EXPECT_EQ(scene->scene(), 4u);

    TagEqualityTransformWidget tags(*engine);
    auto storedTag = std::make_unique<TagEqualityTransformDefinition>();
    storedTag->setTag(6);
    auto tag = load(tags, std::move(storedTag));
    auto* tagCombo = tags.findChild<QComboBox*>();
    EXPECT_FALSE(tagCombo->isEnabled());
    EXPECT_EQ(tagCombo->currentIndex(), -1);
    EXPECT_EQ(tag->tag(), 6u);
}

TEST_F(TransformWidgetsTest, LookupWithoutASpaceListsEverySceneWithBothViewsDisabled)
{
    editor->setSink(digitalOutput(0));
    SceneLookupTransformWidget widget(*engine);
    auto stored = std::make_unique<SceneLookupTransformDefinition>();
    stored->resize(4);
    stored->setEntry(1, 3);
    auto definition = load(widget, std::move(stored));
    auto* cards = widget.findChild<DraggableCardListView*>();
    auto* table = widget.findChild<SceneLookupListView*>();
    EXPECT_FALSE(cards->isEnabled());
    EXPECT_FALSE(table->isEnabled());
    ASSERT_TRUE(engineSceneModel(*engine));
    EXPECT_EQ(cards->model()->rowCount(), engineSceneModel(*engine)->rowCount());
    EXPECT_EQ(table->model()->rowCount(), 4);
    const std::vector<std::uint32_t> loaded = definition->scenes();
    EXPECT_EQ(loaded[1], 3u);
    // A clear on the table writes the definition's list.
    table->model()->setData(table->model()->index(1, 0), -1);
    EXPECT_EQ(definition->scenes()[1], 0xFFFFFFFFu);
}

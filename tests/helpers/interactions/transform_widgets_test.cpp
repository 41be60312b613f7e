// The simple transform property widgets over the binding editor's working transform: loading
// writes nothing back, user changes write through at once, values no control shows stay.
#include "interactions_project_test.h"

#include "helpers/interactions/integration_binding_editor.h"
#include "helpers/interactions/transforms/flip_bool_transform_widget.h"
#include "helpers/interactions/transforms/fraction_raise_lower_transform_widget.h"
#include "helpers/interactions/transforms/fraction_threshold_transform_widget.h"

#include "widgets/tovik_segmented_control.h"

#include "model/integrations/flip_bool_transform_definition.h"
#include "model/integrations/fraction_raise_lower_transform_definition.h"
#include "model/integrations/fraction_threshold_transform_definition.h"

#include <QDoubleSpinBox>

namespace {

using namespace InteractionsTest;

class TransformWidgetsTest : public InteractionsProjectTest
{
protected:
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
        editor->setTransform(std::move(definition));
        editor->beginTransformEdit();
        widget.retranslate();
        widget.loadFromEditor(*editor);
        return std::dynamic_pointer_cast<Definition>(editor->workingTransform());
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

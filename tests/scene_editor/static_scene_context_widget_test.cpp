// The static scene card strip in a real engine: its tool bar, which cards show for the
// project's fixture models, which are enabled for the selection, the reset, and the scene editor
// panel that shows the strip only for static and dynamic scenes.
#include "scene_editor_project.h"

#include "widgets/scene/colour_swatch_button.h"
#include "widgets/scene/colour_swatch_card_widget.h"
#include "widgets/scene/colour_temperature_editor_card_widget.h"
#include "widgets/scene/direct_colour_editor_widget.h"
#include "widgets/scene/extended_function_editor_widget.h"
#include "widgets/scene/icmy_editor_widget.h"
#include "widgets/scene/intensity_editor_card_widget.h"
#include "widgets/scene/static_scene_context_widget.h"
#include "widgets/scene/tovik_colour_palette_widget.h"
#include "widgets/scene/tovik_colour_swatch_widget.h"

#include "widgets/card_style.h"

#include "model/fixture.h"
#include "model/fixture_model.h"
#include "model/fixture_model_element.h"
#include "model/function.h"
#include "model/param_range.h"

#include "zelkor_core/app/selection_manager.h"
#include "zelkor_widgets/colour_palette.h"
#include "zelkor_widgets/input/colour_slider.h"
#include "zelkor_widgets/semi_scroll_area.h"

#include <QAction>
#include <QBoxLayout>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace SceneEditorTest;

namespace {

class StaticSceneStripTest : public SceneEditorProjectTest
{
protected:
    void TearDown() override
    {
        strip.reset();
        SceneEditorProjectTest::TearDown();
    }
    void makeStrip()
    {
        strip = std::make_unique<StaticSceneContextWidget>(engine.get());
        strip->resize(700, 420);
        strip->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(strip.get()));
    }
    void selectElementsOf(const std::vector<Archive::ObjectId>& fixtures)
    {
        bitvector bits(2000);
        for (Archive::ObjectId id : fixtures)
            for (std::uint32_t element : Archive::ConstObjectPtr<Fixture>::find(id)->elementIds())
                bits.set(element);
        selection().select(3, bits, SelectionManager::ClearAndSelect);
        settle();
    }

    std::unique_ptr<StaticSceneContextWidget> strip;
};

TEST_F(StaticSceneStripTest, ToolBarOrderAndRowMargins)
{
    makeStrip();
    QStringList texts;
    for (QAction* action : strip->toolBar()->actions())
        texts << (action->isSeparator() ? QStringLiteral("|") : action->text());
    EXPECT_EQ(texts, QStringList({"Select none", "Select all", "Select odd", "Select even",
                                  "Select random", "|", "Intensity", "CCT", "Colour", "|",
                                  "Invert selection"}));
    EXPECT_EQ(strip->toolBar()->orientation(), Qt::Vertical);
    QLayout* row = strip->scrollArea()->widget()->layout();
    const int s = standardSpacing();
    EXPECT_EQ(row->contentsMargins(), QMargins(0, s, 0, s));
    EXPECT_EQ(strip->layout()->contentsMargins(), QMargins(s, 0, s, 0));
    const std::vector<QWidget*> cards = {strip->intensityCard(),    strip->temperatureCard(),
                                         strip->swatchCard(),       strip->pickerCard(),
                                         strip->directColourCard(), strip->extendedCard()};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(row->itemAt(i)->widget(), cards[std::size_t(i)]) << i;
}

TEST_F(StaticSceneStripTest, IntensityOnlyModelsShowOnlyTheIntensityCard)
{
    makeStrip();
    open(staticScene);
    EXPECT_TRUE(strip->intensityCard()->isVisible());
    EXPECT_FALSE(strip->temperatureCard()->isVisible());
    EXPECT_FALSE(strip->swatchCard()->isVisible());
    EXPECT_FALSE(strip->pickerCard()->isVisible());
    EXPECT_FALSE(strip->extendedCard()->isVisible());
}

class MixedProjectStripTest : public StaticSceneStripTest
{
protected:
    void addProjectObjects() override
    {
        for (int id = 0; id <= 27; ++id) {
            Archive::ObjectId function = Archive::ObjectId(id);
            if (Archive::ConstObjectPtr<Function>::findCurrent(function))
                continue;
            Archive::addObject(getArrayIdForType<Function>(), function,
                               Archive::ObjectPtr<Function>::create(
                                   Function::wellKnownName(id), Function::wellKnownCategory(id)));
        }
        spot = addFixture(QStringLiteral("Spot"), 1, {0, 1, 2, 3, 4, 15});
        addInstance(spot, 1, QPointF(200, 60));
        // Every channel of the spot is one proportional range, as the fixture library gives.
        const Archive::ObjectId modelId =
            Archive::ConstObjectPtr<Fixture>::findCurrent(spot)->fixtureModelId();
        auto model = Archive::ObjectPtr<FixtureModel>::edit(modelId);
        std::vector<FixtureModelElement> elements = model->elements();
        for (auto& [function, parameter] : elements[0].parameters)
            parameter.ranges = {ParamRange(0, 255, QString(), ParamRange::Proportional)};
        model->setElements(elements);
    }
    Archive::ObjectId spot = Archive::INVALID_OBJECT;
};

TEST_F(MixedProjectStripTest, CardsShowForTheProjectAndEnableForTheSelection)
{
    makeStrip();
    open(staticScene);
    EXPECT_TRUE(strip->temperatureCard()->isVisible());
    EXPECT_TRUE(strip->swatchCard()->isVisible());
    EXPECT_TRUE(strip->pickerCard()->isVisible());

    selectElementsOf({fixture});
    EXPECT_TRUE(strip->swatchCard()->isVisible());
    EXPECT_FALSE(strip->swatchCard()->isEnabled());
    EXPECT_FALSE(strip->pickerCard()->isEnabled());
    EXPECT_FALSE(strip->temperatureCard()->isEnabled());
    EXPECT_TRUE(strip->intensityCard()->isEnabled());
    EXPECT_FALSE(strip->extendedCard()->isVisible());

    selectElementsOf({spot});
    EXPECT_TRUE(strip->swatchCard()->isEnabled());
    EXPECT_TRUE(strip->pickerCard()->isEnabled());
    EXPECT_TRUE(strip->temperatureCard()->isEnabled());
    EXPECT_TRUE(strip->extendedCard()->isVisible());
}

TEST_F(MixedProjectStripTest, ResetScrollsTheRowLeftAndTheSwatchesUp)
{
    makeStrip();
    open(staticScene);
    selectElementsOf({spot});
    strip->resize(200, 420);
    QCoreApplication::processEvents();
    QScrollBar* across = strip->scrollArea()->horizontalScrollBar();
    ASSERT_GT(across->maximum(), 0);
    across->setValue(across->maximum());
    QScrollBar* down = strip->swatchCard()->swatchWidget()->scrollArea()->verticalScrollBar();
    down->setValue(down->maximum());
    strip->reset();
    EXPECT_EQ(across->value(), 0);
    EXPECT_EQ(down->value(), down->minimum());
}

// A person's edit: the intensity slider dragged to the top and a saved colour clicked reach the
// editor's look, and Commit folds them into one "Edit Scene" step.
TEST_F(MixedProjectStripTest, DraggedIntensityAndClickedColourAreCommittedAsOneStep)
{
    sceneEditor().palette().addColour(RGBData::fromRgb(255, 0, 0));
    makeStrip();
    open(staticScene);
    selectElementsOf({spot});
    QCoreApplication::processEvents();

    ColourSlider* slider = strip->intensityCard()->slider();
    const QPoint middle(slider->width() / 2, slider->height() / 2);
    QTest::mousePress(slider, Qt::LeftButton, {}, middle);
    QMouseEvent move(QEvent::MouseMove, QPointF(middle.x(), -20), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(slider, &move);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(middle.x(), 0));
    settle();
    std::vector<FunctionValue> intensity;
    editor().distinctValues(0, intensity);
    ASSERT_EQ(intensity.size(), 1u);
    EXPECT_EQ(intensity[0].position, 65536);

    ColourSwatchButton* red = strip->swatchCard()->swatchWidget()->paletteWidget()->button(0);
    ASSERT_NE(red, nullptr);
    QTest::mouseClick(red, Qt::LeftButton);
    settle();
    std::vector<FunctionValue> cyan;
    editor().distinctValues(1, cyan);
    ASSERT_EQ(cyan.size(), 1u);
    EXPECT_EQ(cyan[0].position, 0);
    std::vector<FunctionValue> magenta;
    editor().distinctValues(2, magenta);
    ASSERT_EQ(magenta.size(), 1u);
    EXPECT_EQ(magenta[0].position, 65536);

    const int before = projectStack().count();
    sceneState().commitAction()->trigger();
    settle();
    ASSERT_EQ(projectStack().count(), before + 1);
    EXPECT_EQ(projectTexts().last(), QStringLiteral("Edit Scene"));
    EXPECT_FALSE(staticSceneLook().lkels.empty());
}

} // namespace

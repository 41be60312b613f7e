#include "widgets/scene/preset/abstract_editor.h"
#include "widgets/scene/preset/abstract_property_editor.h"
#include "widgets/scene/preset/boolean_property_editor_widget.h"
#include "widgets/scene/preset/colour_property_editor_widget.h"
#include "widgets/scene/preset/discrete_property_editor_widget.h"
#include "widgets/scene/preset/floating_point_property_editor_widget.h"
#include "widgets/scene/preset/percent_property_editor_widget.h"
#include "widgets/scene/preset/preset_template_property_editor_widget.h"
#include "widgets/scene/preset/time_property_editor_widget.h"
#include "widgets/scene/preset/unsigned_integer_property_editor_widget.h"

#include "zelkor_widgets/colour_button.h"

#include "zelkor_widgets/colour_palette.h"

#include "programming/presets/preset_meta_types.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <map>

namespace {

using namespace PresetTemplates;

// A preset whose properties and values the test sets, recording every write.
class FakePreset : public AbstractEditor
{
public:
    void setPresetTemplateId(PresetTemplateId) override {}
    QVariant value(const PropertyKey& key) const override
    {
        const auto found = values.find(key);
        return found == values.end() ? QVariant() : found->second;
    }
    void setValue(const PropertyKey& key, const QVariant& value) override
    {
        writes.emplace_back(key, value);
        values[key] = value;
    }
    PropertyDescriptors properties() const override { return descriptors; }
    void randomise() override {}
    void resetToDefaults() override {}

    void set(std::uint16_t kind, const QVariant& value, std::uint16_t index = 0)
    {
        values[PropertyKey{kind, index}] = value;
    }

    PropertyDescriptors descriptors;
    std::map<PropertyKey, QVariant> values;
    std::vector<std::pair<PropertyKey, QVariant>> writes;
};

int stepCountOf(ColourPropertyEditorWidget& editor)
{
    return int(editor.inner()->findChildren<ColourButton*>().size());
}

class PresetPropertyEditorsTest : public ::testing::Test
{
protected:
    FakePreset preset;
    ColourPalette palette;
};

TEST_F(PresetPropertyEditorsTest, PercentShowsHundredthsAndWritesFractions)
{
    preset.set(7, 0.25);
    PercentPropertyEditorWidget editor(&preset, PercentProperty{{7, 0}, 0, 1, 0.05, 1}, 7);
    EXPECT_EQ(editor.inner()->minimum(), 0);
    EXPECT_EQ(editor.inner()->maximum(), 100);
    EXPECT_DOUBLE_EQ(editor.inner()->singleStep(), 5);
    EXPECT_EQ(editor.inner()->suffix(), "%");
    EXPECT_DOUBLE_EQ(editor.inner()->value(), 25);
    EXPECT_TRUE(preset.writes.empty());
    editor.inner()->setValue(40);
    ASSERT_EQ(preset.writes.size(), 1u);
    EXPECT_DOUBLE_EQ(preset.writes[0].second.toDouble(), 0.4);
}

TEST_F(PresetPropertyEditorsTest, ATypedTimeIsLimitedToTheRangeAndShownAsHeld)
{
    preset.set(10, 500u);
    TimePropertyEditorWidget editor(&preset, TimeProperty{{10, 0}, 100, 60000});
    editor.show();
    EXPECT_EQ(editor.inner()->time(), 500);
    editor.inner()->setFocus();
    editor.inner()->selectAll();
    QTest::keyClicks(editor.inner(), QStringLiteral("10:00"));
    QTest::keyClick(editor.inner(), Qt::Key_Return);
    ASSERT_FALSE(preset.writes.empty());
    EXPECT_EQ(preset.writes.back().second.value<std::chrono::milliseconds>().count(), 60000);
    EXPECT_EQ(editor.inner()->time(), 60000);
}

TEST_F(PresetPropertyEditorsTest, ColourStepsFollowTheColourCount)
{
    const ColourProperty colour{{1, 0}, 0};
    const std::pair<QVariant, int> cases[] = {
        {QVariant(3u), 3}, {QVariant(), 1}, {QVariant(0u), 0}, {QVariant(4000000000u), 1024}};
    for (const auto& [count, steps] : cases) {
        preset.values.clear();
        if (count.isValid())
            preset.set(2, count);
        ColourPropertyEditorWidget editor(&preset, colour, nullptr);
        EXPECT_EQ(stepCountOf(editor), steps) << count.toString().toStdString();
    }
    EXPECT_TRUE(preset.writes.empty());
}

TEST_F(PresetPropertyEditorsTest, AnUnmatchedChoiceLeavesNoCurrentItem)
{
    const DiscreteProperty choices{{20, 0}, {{1, "Forwards"}, {2, "Backwards"}}};
    preset.set(20, 2u);
    DiscretePropertyEditorWidget matched(&preset, choices, 20);
    EXPECT_EQ(matched.inner()->currentIndex(), 1);
    preset.set(20, 9u);
    matched.refresh();
    EXPECT_EQ(matched.inner()->currentIndex(), -1);
    DiscretePropertyEditorWidget empty(&preset, DiscreteProperty{{20, 0}, {}}, 20);
    EXPECT_EQ(empty.inner()->count(), 0);
    EXPECT_TRUE(preset.writes.empty());
}

TEST_F(PresetPropertyEditorsTest, OddRangesAndDecimalsGiveBoundedEditors)
{
    FloatingPointPropertyEditorWidget reversed(&preset, FloatingPointProperty{{16, 0}, 5, 1, 1, 40},
                                               16);
    EXPECT_LE(reversed.inner()->minimum(), reversed.inner()->maximum());
    EXPECT_LE(reversed.inner()->decimals(), 10);
    UnsignedIntegerPropertyEditorWidget wide(
        &preset, UnsignedIntegerProperty{{14, 0}, 10, 4000000000u, false}, 14);
    EXPECT_EQ(wide.inner()->minimum(), 10);
    EXPECT_EQ(wide.inner()->maximum(), INT_MAX);
    preset.set(10, 50000u);
    TimePropertyEditorWidget time(&preset, TimeProperty{{10, 0}, 2000, 100});
    time.inner()->setTime(5000);
    emit time.inner()->editingFinished();
    EXPECT_EQ(preset.writes.back().second.value<std::chrono::milliseconds>().count(), 2000);
    EXPECT_EQ(time.inner()->time(), 2000);
}

TEST_F(PresetPropertyEditorsTest, RowsFollowTheLayoutModesAndUnknownKindsHaveNoName)
{
    preset.descriptors = {BooleanProperty{{12, 0}}, ColourProperty{{1, 0}, 0},
                          UnsignedIntegerProperty{{22, 0}, 0, 10, false}};
    PresetTemplatePropertyEditorWidget widget(&preset, palette);
    EXPECT_EQ(widget.grid()->count(), 0) << "empty until the first properties change";
    emit preset.propertiesChanged();
    QGridLayout* grid = widget.grid();
    const auto widgetAt = [grid](int row, int column) {
        QLayoutItem* item = grid->itemAtPosition(row, column);
        return item ? item->widget() : nullptr;
    };
    EXPECT_EQ(qobject_cast<QLabel*>(widgetAt(0, 0))->text(), "Reflect horizontally");
    EXPECT_NE(dynamic_cast<BooleanPropertyEditorWidget*>(widgetAt(0, 1)), nullptr);
    EXPECT_EQ(qobject_cast<QLabel*>(widgetAt(1, 0))->text(), "Colour");
    EXPECT_EQ(widgetAt(1, 0), widgetAt(1, 1)) << "the label spans both columns";
    EXPECT_NE(dynamic_cast<ColourPropertyEditorWidget*>(widgetAt(2, 0)), nullptr);
    EXPECT_EQ(qobject_cast<QLabel*>(widgetAt(3, 0))->text(), QString());

    preset.writes.clear();
    preset.set(12, true);
    emit preset.propertyValuesChanged();
    auto* boolean = dynamic_cast<BooleanPropertyEditorWidget*>(widgetAt(0, 1));
    EXPECT_TRUE(boolean->inner()->isChecked());
    EXPECT_TRUE(preset.writes.empty()) << "showing values never writes";
    widget.resize(300, 400);
    widget.show();
    QCoreApplication::processEvents();
    QTest::mouseClick(boolean->inner(), Qt::LeftButton, {}, QPoint(8, boolean->height() / 2));
    ASSERT_EQ(preset.writes.size(), 1u);
    EXPECT_EQ(preset.writes[0].first, (PropertyKey{12, 0}));
    EXPECT_FALSE(preset.writes[0].second.toBool());

    preset.descriptors = {};
    emit preset.propertiesChanged();
    EXPECT_EQ(widget.grid()->count(), 0);
    EXPECT_EQ(widget.editorOfKind(12), nullptr);
}

// The properties panel is narrower than a long label beside a wide editor ("Reflect
// horizontally" beside the "Direction" choice of a media clip): the labels wrap instead of
// being cut off.
TEST_F(PresetPropertyEditorsTest, LongLabelsWrapInANarrowPanelInsteadOfBeingCut)
{
    preset.descriptors = {
        DiscreteProperty{{6, 0}, {{0, "Forwards"}, {1, "Backwards"}, {2, "Bounce"}}},
        BooleanProperty{{12, 0}}, BooleanProperty{{13, 0}}};
    // The panel gives the editor its width, whatever the editor would like.
    QWidget panel;
    auto* widget = new PresetTemplatePropertyEditorWidget(&preset, palette, &panel);
    emit preset.propertiesChanged();
    QGridLayout* grid = widget->grid();
    QWidget* choice = grid->itemAtPosition(0, 1)->widget();
    auto* longest = qobject_cast<QLabel*>(grid->itemAtPosition(1, 0)->widget());
    ASSERT_NE(choice, nullptr);
    ASSERT_NE(longest, nullptr);
    const QFontMetrics metrics(longest->font());
    const int wordWidth = metrics.horizontalAdvance(QStringLiteral("horizontally"));
    ASSERT_LT(wordWidth + 10, metrics.horizontalAdvance(longest->text()));
    // Room for the choice and the longest word of the labels, not for the whole long label.
    const int width =
        choice->minimumSizeHint().width() + grid->horizontalSpacing() + wordWidth + 10;
    panel.resize(width, 400);
    widget->setGeometry(0, 0, width, 400);
    panel.show();
    QCoreApplication::processEvents();
    for (int row = 0; row < 3; ++row) {
        auto* label = qobject_cast<QLabel*>(grid->itemAtPosition(row, 0)->widget());
        ASSERT_NE(label, nullptr);
        EXPECT_GE(label->width(), label->minimumSizeHint().width()) << label->text().toStdString();
        const int height = label->hasHeightForWidth() ? label->heightForWidth(label->width())
                                                      : label->sizeHint().height();
        EXPECT_GE(label->height(), height) << label->text().toStdString();
    }
}

} // namespace

// Preset editing of the selected timeline elements: the common template of the selection, one
// undo step per change, values remembered per template within one edit of the scene and
// forgotten after it, one randomise step with a draw per element, and the rows a preset may
// play on.
#include "scene_editor_project.h"

#include "widgets/scene/preset/tovik_preset_template_element_editor.h"
#include "widgets/scene/timeline/tovik_timeline_el_editor.h"

#include "programming/presets/property_key.h"
#include "programming/presets/tovik_preset_library.h"

#include "model/programming/timeline_el.h"

#include <QAction>

#include <gtest/gtest.h>

using namespace SceneEditorTest;

namespace {

class PresetElementEditorTest : public SceneEditorProjectTest
{
protected:
    void SetUp() override
    {
        SceneEditorProjectTest::SetUp();
        // Two templates of the library with properties of their own.
        for (const auto& entry : engine->presetLibrary().entries()) {
            const auto made = engine->presetLibrary().createPresetTemplate(entry.id);
            if (entry.id == PresetTemplates::noPresetTemplateId || !made ||
                made->getProperties().empty() || int(entry.elementType()) == 100)
                continue;
            templates.push_back(entry.id);
            if (templates.size() == 2)
                break;
        }
    }
    // Elements of no template on space 1's row of the timeline scene, all selected.
    void openWith(int count)
    {
        std::vector<std::pair<std::int32_t, std::int32_t>> spans;
        for (int i = 0; i < count; ++i)
            spans.emplace_back(i * 1000, i * 1000 + 500);
        addElements(spans);
        open(timelineScene);
        timelineEditor().selectAll();
    }
    TovikTimelineElEditor& timelineEditor() { return sceneEditor().elementEditor(); }
    TovikPresetTemplateElementEditor& presets() { return timelineEditor().getElementEditor(); }
    PresetParameterValue valueOf(std::uint32_t id) { return timelineEditor().getElement(id).value; }
    QUndoStack& steps() { return sceneEditor().undoStack(); }

    std::vector<PresetTemplates::PresetTemplateId> templates;
};

TEST_F(PresetElementEditorTest, ATemplateChosenAgainGetsItsValuesBackWithinOneEdit)
{
    ASSERT_EQ(templates.size(), 2u);
    const auto a = templates[0];
    const auto b = templates[1];
    openWith(1);
    presets().setPresetTemplateId(a);
    settle();
    EXPECT_EQ(presets().presetTemplateId(), a);
    EXPECT_TRUE(presets().randomiseAction()->isEnabled());
    const PresetParameterValue defaults = valueOf(0);
    presets().randomise();
    settle();
    const PresetParameterValue drawn = valueOf(0);
    presets().setPresetTemplateId(b);
    settle();
    EXPECT_EQ(valueOf(0).presetTemplateId(), b);
    presets().setPresetTemplateId(a);
    settle();
    EXPECT_TRUE(valueOf(0) == drawn);
    EXPECT_EQ(steps().text(0), QStringLiteral("Set preset"));
    EXPECT_EQ(steps().text(1), QStringLiteral("Randomise preset parameters"));
    EXPECT_EQ(steps().count(), 4);

    // After the edit ends the remembered values are gone.
    presets().setPresetTemplateId(b);
    settle();
    sceneState().commitAction()->trigger();
    settle();
    open(timelineScene);
    timelineEditor().selectAll();
    presets().setPresetTemplateId(a);
    settle();
    EXPECT_TRUE(valueOf(0) == defaults);
}

TEST_F(PresetElementEditorTest, ATemplateChosenAgainShowsTheStepOfItsValues)
{
    // "Colour Sequence" shows its step time and fade fraction as derived from its loop and
    // fade times; chosen again, it shows those of the values it gets back, and an edit of its
    // colour count keeps the fade those values hold.
    using PresetTemplates::PropertyKey;
    using PresetTemplates::PropertyKind;
    PresetTemplates::PresetTemplateId sequence = PresetTemplates::noPresetTemplateId;
    for (const auto& entry : engine->presetLibrary().entries())
        if (entry.name() == QStringLiteral("Colour Sequence"))
            sequence = entry.id;
    ASSERT_NE(sequence, PresetTemplates::noPresetTemplateId);
    ASSERT_FALSE(templates.empty());
    const auto other = templates[0] != sequence ? templates[0] : templates[1];
    openWith(1);
    presets().setPresetTemplateId(sequence);
    settle();
    const PropertyKey stepTime(PropertyKind::StepTime);
    const PropertyKey fade(PropertyKind::FadeFraction);
    const double shownStep = presets().value(stepTime).toDouble();
    const double shownFade = presets().value(fade).toDouble();
    EXPECT_GT(shownStep, 0);
    EXPECT_GT(shownFade, 0);
    presets().setPresetTemplateId(other);
    settle();
    presets().setPresetTemplateId(sequence);
    settle();
    EXPECT_DOUBLE_EQ(presets().value(stepTime).toDouble(), shownStep);
    EXPECT_DOUBLE_EQ(presets().value(fade).toDouble(), shownFade);

    const PresetParameterValue before = valueOf(0);
    presets().setValue(PropertyKey(PropertyKind::ColourCount), QVariant(5u));
    settle();
    EXPECT_EQ(presets().value(PropertyKey(PropertyKind::ColourCount)).toUInt(), 5u);
    EXPECT_DOUBLE_EQ(presets().value(fade).toDouble(), shownFade);
    EXPECT_FALSE(valueOf(0) == before);
}

TEST_F(PresetElementEditorTest, RowsLabelElementsWithTheirTemplate)
{
    ASSERT_FALSE(templates.empty());
    openWith(1);
    presets().setPresetTemplateId(templates[0]);
    settle();
    TovikTimelineRowModel& rows = sceneEditor().rowModel();
    const int row = engine->presetLibrary().rowOfTemplate(templates[0]);
    EXPECT_EQ(rows.getElementName(0), engine->presetLibrary().entries()[std::size_t(row)].name());
    EXPECT_FALSE(rows.getElementIcon(0).isNull());
}

TEST_F(PresetElementEditorTest, RandomiseIsOneStepWithADrawPerElement)
{
    ASSERT_FALSE(templates.empty());
    openWith(3);
    presets().setPresetTemplateId(templates[0]);
    settle();
    const int before = steps().count();
    presets().randomise();
    settle();
    EXPECT_EQ(steps().count(), before + 1);
    const PresetParameterValue first = valueOf(0);
    EXPECT_FALSE(first == valueOf(1) && first == valueOf(2));
}

TEST_F(PresetElementEditorTest, MixedTemplatesHaveNoCommonOne)
{
    ASSERT_EQ(templates.size(), 2u);
    openWith(2);
    presets().setPresetTemplateId(templates[0]);
    settle();
    timelineEditor().select(1, TimelineElEditor::Clear | TimelineElEditor::Select);
    presets().setPresetTemplateId(templates[1]);
    settle();
    timelineEditor().selectAll();
    EXPECT_EQ(presets().presetTemplateId(), PresetTemplates::noPresetTemplateId);
    EXPECT_FALSE(presets().resetAction()->isEnabled());
    EXPECT_TRUE(presets().properties().empty());
}

TEST_F(PresetElementEditorTest, OnlySpaceAndGroupRowsTakePresets)
{
    ASSERT_FALSE(templates.empty());
    const auto id = templates[0];
    EXPECT_TRUE(presets().isRowAllowed(id, TimelineRowModel::rowKey(22, 1)));
    EXPECT_TRUE(presets().isRowAllowed(id, TimelineRowModel::rowKey(3, 4)));
    EXPECT_FALSE(presets().isRowAllowed(id, TimelineRowModel::rowKey(2, 1)));
    TimelineEl twoRows;
    twoRows.linkedRows.insert(FixOrGroupKey::fromValue(TimelineRowModel::rowKey(22, 1)));
    twoRows.linkedRows.insert(FixOrGroupKey::fromValue(TimelineRowModel::rowKey(22, 2)));
    EXPECT_FALSE(presets().isElementAllowed(id, twoRows));
}

} // namespace

// The editor cards' queries and the intensity and colour adapter over them.
#include "editor_project.h"

#include "editor/icmy_editor.h"

#include <QSignalSpy>

namespace {

using namespace EditorTest;

class EditorQueriesTest : public EditorProjectTest
{
protected:
    Parameter gobo()
    {
        return parameter(
            {range(0, 9, QStringLiteral("Open")), range(10, 99, QStringLiteral("Star"))});
    }
    std::vector<std::uint32_t> fixtures(int count, const FixtureModelElement& definition,
                                        std::uint8_t daliType = Fixture::notDali)
    {
        const auto model = addModel({definition});
        std::vector<std::uint32_t> ids;
        for (int i = 0; i < count; ++i)
            ids.push_back(elementsOf(addFixture(model, daliType)).at(0));
        return ids;
    }
};

TEST_F(EditorQueriesTest, ElementsAtOnePositionGiveOneValue)
{
    const auto ids = fixtures(4, element({{15, gobo()}, {0, level()}}));
    editor->reloadProject();
    selectAndRebuild(ids);
    Look look;
    for (std::size_t i = 0; i < ids.size(); ++i)
        look.appendLkel(valueLkel(ids[i], 15, i < 3 ? 40 : 60));
    attach(look);
    std::vector<FunctionValue> values;
    editor->distinctValues(15, values);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].rangeIndex, 1);
    EXPECT_EQ(values[0].position, std::int32_t(ParamRange(10, 99).fractionOf(40)));
    editor->distinctValues(0, values);
    EXPECT_TRUE(values.empty()) << "no element holds the function";

    selectAndRebuild({ids[0], ids[1], ids[2]});
    editor->distinctValues(15, values);
    EXPECT_EQ(values.size(), 1u);
    std::vector<std::pair<FunctionValue, FunctionValue>> pairs;
    editor->distinctValues(15, 0, pairs);
    EXPECT_TRUE(pairs.empty());
}

TEST_F(EditorQueriesTest, DaliLevelsReadAsPositions)
{
    DaliEl levels;
    levels.set(1, 128);
    FunctionValue out;
    EXPECT_TRUE(Editor::daliFunctionValue(levels, 1, out));
    EXPECT_EQ(out.position, 32896);
    EXPECT_EQ(out.rangeIndex, 0);
    EXPECT_FALSE(Editor::daliFunctionValue(levels, 2, out));
    EXPECT_EQ(Editor::positionOfDaliLevel(255), 65536);
}

TEST_F(EditorQueriesTest, ExtendedElementsLeaveTheColoursAndMixTheTriState)
{
    const FixtureModelElement definition =
        element({{0, level()}, {1, level()}, {2, level()}, {3, level()}, {5, level()}},
                FixtureModelElement::ColourMixing);
    const auto ids = fixtures(2, definition);
    editor->reloadProject();
    selectAndRebuild(ids);
    attach(Look());
    EXPECT_EQ(editor->extendedColourState().state, 2);
    EXPECT_FALSE(editor->extendedColourState().value);
    EXPECT_EQ(editor->colourCapableState().state, 2);
    EXPECT_TRUE(editor->colourCapableState().value);

    ColourValue red;
    for (std::size_t f = 0; f < 4; ++f)
        red.functions[f] = FunctionValue{0, f == 1 ? 0 : 65536};
    editor->setColour(red, true, false);
    std::vector<ColourValue> colours;
    editor->distinctColourValues(colours, true);
    ASSERT_EQ(colours.size(), 1u);

    selectAndRebuild({ids[0]});
    const auto model = Archive::ConstObjectPtr<Fixture>::find(
                           Archive::ConstObjectPtr<FixtureElement>::find(ids[0])->fixtureId())
                           ->fixtureModelId();
    EXPECT_EQ(editor->setExtendedColourValue(model, 5, 65536) & 3u, 3u);
    editor->distinctColourValues(colours, true);
    EXPECT_TRUE(colours.empty());
    selectAndRebuild(ids);
    EXPECT_EQ(editor->extendedColourState().state, 1);
    EXPECT_TRUE(editor->hasSelectedFunctionOfKind(2));
    EXPECT_FALSE(editor->hasSelectedFunctionOfKind(1));
    EXPECT_TRUE(editor->fixtureHasValues(
        Archive::ConstObjectPtr<FixtureElement>::find(ids[1])->fixtureId()));
}

TEST_F(EditorQueriesTest, LiveColoursWaitForTheEngineFirst)
{
    Editor::ColourPositions out;
    editor->liveColourValuesByModel(out);
    ASSERT_FALSE(playback.calls.empty());
    EXPECT_EQ(playback.calls.front().name, "wait");
    EXPECT_TRUE(out.empty());
}

TEST_F(EditorQueriesTest, NoSelectionGivesStateZero)
{
    EXPECT_EQ(editor->colourCapableState().state, 0);
    EXPECT_EQ(editor->extendedColourState().state, 0);
    EXPECT_TRUE(editor->selectedElements().none());
}

class IcmyEditorTest : public EditorQueriesTest
{
protected:
    void build(const FixtureModelElement& definition, std::uint8_t daliType = Fixture::notDali)
    {
        ids = fixtures(1, definition, daliType);
        editor->reloadProject();
        selectAndRebuild(ids);
        attach(Look());
        icmy = std::make_unique<IcmyEditor>(editor.get());
        icmy->refreshEditableFunctions();
    }
    std::uint16_t value(std::int32_t function) const
    {
        return editor->dmxCache().entries.at(std::int32_t(ids[0])).states.at(function).value;
    }

    std::vector<std::uint32_t> ids;
    std::unique_ptr<IcmyEditor> icmy;
};

TEST_F(IcmyEditorTest, LevelConversions)
{
    EXPECT_EQ(IcmyEditor::positionFromLevel(127), 32639);
    EXPECT_EQ(IcmyEditor::positionFromLevel(255), 65536);
    EXPECT_EQ(IcmyEditor::levelFromPosition(65536), 255);
    EXPECT_EQ(IcmyEditor::levelFromPosition(32897), 128);
}

TEST_F(IcmyEditorTest, ColoursMoveTheirBrightnessIntoIntensity)
{
    build(element({{0, level()}, {1, level()}, {2, level()}, {3, level()}},
                  FixtureModelElement::ColourMixing));
    EXPECT_EQ(icmy->editable(), 5u);
    struct Case
    {
        RGBData rgb;
        std::vector<std::uint16_t> levels; // intensity, cyan, magenta, yellow
    };
    for (const Case& c : std::vector<Case>{{RGBData::fromRgb(0, 0, 0), {0, 255, 255, 255}},
                                           {RGBData::fromRgb(255, 128, 0), {255, 0, 127, 255}},
                                           {RGBData::fromRgb(128, 64, 0), {128, 0, 128, 255}}}) {
        icmy->setColour(c.rgb);
        EXPECT_EQ((std::vector<std::uint16_t>{value(0), value(1), value(2), value(3)}), c.levels)
            << int(c.rgb.red) << "," << int(c.rgb.green);
    }
    QSignalSpy values(icmy.get(), &IcmyEditor::valuesChanged);
    icmy->refreshValues();
    EXPECT_EQ(values.count(), 1);
    ASSERT_EQ(icmy->colours().size(), 1u);
    EXPECT_EQ(icmy->intensity().state, 2);
    EXPECT_EQ(icmy->intensity().value, 128);
    EXPECT_EQ(icmy->colours()[0].temperature, 128);

    icmy->clear();
    for (std::int32_t f = 0; f < 4; ++f)
        EXPECT_EQ(editor->dmxCache().entries.at(std::int32_t(ids[0])).states.at(f).flags,
                  FunctionState::Released);
}

TEST_F(IcmyEditorTest, WithoutIntensityTheColourGoesToCyanMagentaYellowAlone)
{
    build(element({{1, level()}, {2, level()}, {3, level()}}, FixtureModelElement::ColourMixing));
    EXPECT_EQ(icmy->editable(), 4u);
    icmy->setColour(RGBData::fromRgb(128, 64, 0));
    EXPECT_EQ(value(1), ParamRange(0, 255).valueOf(32639));
    EXPECT_EQ(value(2), ParamRange(0, 255).valueOf(49088));
    EXPECT_EQ(value(3), 255);
}

TEST_F(IcmyEditorTest, TwoOfThreeColoursAreNotColourMixing)
{
    build(element({{0, level()}, {1, level()}, {2, level()}}));
    EXPECT_EQ(icmy->editable(), 1u);
}

TEST_F(IcmyEditorTest, DaliOnlySelectionAsksForDaliFunctions)
{
    build(element({{0, level()}, {4, level()}}), 1);
    EXPECT_EQ(icmy->editable(), 3u);
    icmy->setIntensity(255);
    ASSERT_EQ(editor->daliCache().count(std::int32_t(ids[0])), 1u);
    EXPECT_EQ(editor->daliCache().at(std::int32_t(ids[0])).value(0), 255);
}

} // namespace

// Editable functions of the selection: ranges merged by name, wrapping ranges and their
// positions, mode functions that name an option of their paired function, and the kind query.
#include "editor_project.h"

#include "project/fixture_element_lookup.h"

namespace {

using namespace EditorTest;

class EditorRangesTest : public EditorProjectTest
{
protected:
    const EditableFunction* group(std::int32_t functionId) const
    {
        for (const EditableFunction& f : editor->editableFunctions())
            if (f.functionId == functionId)
                return &f;
        return nullptr;
    }
    std::uint32_t singleElementFixture(FixtureModelElement definition,
                                       std::uint8_t daliType = Fixture::notDali)
    {
        return elementsOf(addFixture(addModel({std::move(definition)}), daliType)).at(0);
    }
    Parameter wrappingGobo()
    {
        return parameter({range(0, 20, QStringLiteral("Spin")),
                          range(21, 239, QStringLiteral("Rest")),
                          range(240, 255, QStringLiteral("Spin"), ParamRange::Wraps)});
    }
};

TEST_F(EditorRangesTest, RangesOfOneNameMergeIntoTheWidestSpan)
{
    const auto a = singleElementFixture(
        element({{15, parameter({range(0, 9, QStringLiteral("Open"), ParamRange::SingleValue),
                                 range(10, 20, QStringLiteral("Star"))})}}));
    const auto b = singleElementFixture(
        element({{15, parameter({range(0, 0, QStringLiteral("Open"), ParamRange::SingleValue),
                                 range(30, 50, QStringLiteral("Star"))})}}));
    editor->reloadProject();
    selectAndRebuild({a, b});

    const EditableFunction* gobo = group(15);
    ASSERT_NE(gobo, nullptr);
    EXPECT_EQ(gobo->kindBit, 3);
    ASSERT_EQ(gobo->ranges.size(), 2u);
    const EditableParamRange& star = gobo->ranges[1];
    EXPECT_EQ(star.name, QStringLiteral("Star"));
    EXPECT_EQ(star.span, 20);
    EXPECT_TRUE(star.elements.test(a));
    EXPECT_TRUE(star.elements.test(b));
    // The single-value flag stays only while no merged range widens the span.
    const EditableParamRange& open = gobo->ranges[0];
    EXPECT_EQ(open.span, 9);
    EXPECT_FALSE(open.flags & EDIT_SINGLE_VALUE);

    std::vector<FunctionRange> ranges;
    editor->functionRanges(15, ranges);
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[1], (FunctionRange{QStringLiteral("Star"), 20, 0}));
    editor->functionRanges(22, ranges);
    EXPECT_TRUE(ranges.empty());
}

TEST_F(EditorRangesTest, WrappingPairReadsItsPositionsOverBothParts)
{
    const auto id = singleElementFixture(element({{15, wrappingGobo()}}));
    editor->reloadProject();
    selectAndRebuild({id});
    const EditableFunction* gobo = group(15);
    ASSERT_NE(gobo, nullptr);
    ASSERT_EQ(gobo->ranges.size(), 2u);
    EXPECT_EQ(gobo->ranges[0].span, 36);
    EXPECT_EQ(gobo->ranges[0].flags & (EDIT_WRAP | EDIT_CENTRED), EDIT_WRAP | EDIT_CENTRED);

    const FixtureModelElement definition = element({{15, wrappingGobo()}});
    for (const auto& [value, position] :
         std::vector<std::pair<std::uint16_t, std::int32_t>>{{245, 9102}, {10, 47331}}) {
        Look look;
        look.appendLkel(valueLkel(id, 15, value));
        attach(look);
        FunctionValue out;
        ASSERT_TRUE(editor->currentValue(editor->dmxCache().entries.at(std::int32_t(id)),
                                         definition, 15, out))
            << value;
        EXPECT_EQ(out.rangeIndex, 0);
        EXPECT_EQ(out.position, position) << value;
        EXPECT_EQ(Editor::wrapValue(*definition.parameter(15), position, 36), value);
        editor->setLookProvider(nullptr);
    }
}

TEST_F(EditorRangesTest, OneValueWrapPartAndEmptyRangesGiveNoDivisionByZero)
{
    const Parameter narrow =
        parameter({range(5, 5, QStringLiteral("Spin")),
                   range(250, 255, QStringLiteral("Spin"), ParamRange::Wraps)});
    EXPECT_EQ(Editor::wrapValue(narrow, 65536, 11), 5);
    EXPECT_EQ(Editor::wrapPosition(narrow, 5, 11), 65536 * 11 / 11);
    EXPECT_EQ(Editor::wrapPosition(narrow, 5, 0), 0);
    EXPECT_EQ(Editor::wrapValue(Parameter(), 100, 11), 0);
    const Parameter flat = parameter({range(7, 7, QStringLiteral("Spin")),
                                      range(7, 7, QStringLiteral("Spin"), ParamRange::Wraps)});
    EXPECT_EQ(Editor::wrapValue(flat, 30000, 256), 7);
}

TEST_F(EditorRangesTest, ColourModeInAnOptionRangeLeavesColourWithThatOptionOnly)
{
    const FixtureModelElement definition =
        element({{10, parameter({range(0, 127, QStringLiteral("Wheel")),
                                 range(128, 255, QStringLiteral("Presets"), 0, 0x04)})},
                 {11, parameter({range(0, 9, QStringLiteral("White")),
                                 range(10, 19, QStringLiteral("Red"))})}});
    const auto id = singleElementFixture(definition);
    editor->reloadProject();
    selectAndRebuild({id});
    ASSERT_NE(group(11), nullptr);
    ASSERT_EQ(group(11)->ranges.size(), 2u);

    Look look;
    look.appendLkel(valueLkel(id, 10, 200));
    attach(look);
    ASSERT_EQ(group(11)->ranges.size(), 1u);
    EXPECT_EQ(group(11)->ranges[0].name, QStringLiteral("Presets"));
    EXPECT_EQ(group(11)->ranges[0].span, 255);

    // The selection's rebuild reads the mode state the same way.
    editor->rebuildSelection();
    ASSERT_EQ(group(11)->ranges.size(), 1u);
    EXPECT_EQ(group(11)->ranges[0].name, QStringLiteral("Presets"));

    // Back into the wheel range: the paired ranges come back and the change is reported.
    FixtureElementLookup lookup;
    lookup.load(id);
    EXPECT_EQ(editor->updatePairedRanges(lookup, definition, 10, 200, 5), 4);
    ASSERT_EQ(group(11)->ranges.size(), 2u);
    EXPECT_EQ(editor->updatePairedRanges(lookup, definition, 10, 5, 6), 0);
    EXPECT_EQ(editor->updatePairedRanges(lookup, definition, 11, 5, 200), 0);
}

TEST_F(EditorRangesTest, PairsRunBothWaysAndOtherIdsAreRefusedWithTheirMessage)
{
    EXPECT_EQ(Editor::pairedFunction(10), 11);
    EXPECT_EQ(Editor::pairedFunction(13), 12);
    EXPECT_EQ(Editor::pairedFunction(18), 19);
    EXPECT_EQ(Editor::pairedFunction(15), 14);
    debugLog().clear();
    EXPECT_EQ(Editor::pairedFunction(16), -1);
    EXPECT_EQ(debugLog(), "Error Trying to match non paired function at line 2831 in file "
                          "editor/editor.cpp\n");
    debugLog().clear();
    EXPECT_FALSE(editor->removeElementFromRanges(1, 22));
    EXPECT_NE(debugLog().find("Editor unable to remove editable param ranges at line 824"),
              std::string::npos);
}

TEST_F(EditorRangesTest, KindQueryNeedsAProviderAndSeparatesDaliFunctions)
{
    const auto dmx =
        singleElementFixture(element({{0, level()}, {8, level()}, {15, wrappingGobo()}}));
    const auto dali = singleElementFixture(element({{0, level()}, {4, level()}}), 3);
    editor->reloadProject();
    selectAndRebuild({dmx, dali});
    std::bitset<64> out;
    editor->functionIdsForKinds(0x2, out);
    EXPECT_TRUE(out.none()) << "no provider";

    attach(Look());
    editor->functionIdsForKinds(0x2, out);
    EXPECT_EQ(out, std::bitset<64>(1u << 8));
    editor->functionIdsForKinds(0x1, out);
    EXPECT_EQ(out, std::bitset<64>(1u << 0)) << "intensity on both kinds is counted";
    editor->functionIdsForKinds(0x100, out);
    EXPECT_TRUE(out.test(0));
    EXPECT_TRUE(out.test(4)) << "colour temperature only on the DALI element";
    EXPECT_FALSE(out.test(8));
    editor->functionIdsForKinds(0x4, out);
    EXPECT_FALSE(out.test(4));
}

TEST_F(EditorRangesTest, DefaultRangeIndexPrefersTheDefaultThenARangeOfWidth)
{
    using R = FunctionRange;
    EXPECT_EQ(Editor::defaultRangeIndex({}), -1);
    EXPECT_EQ(Editor::defaultRangeIndex({R{QStringLiteral("a"), 0, EDIT_SINGLE_VALUE},
                                         R{QStringLiteral("b"), 10, EDIT_DEFAULT}}),
              1);
    EXPECT_EQ(Editor::defaultRangeIndex(
                  {R{QStringLiteral("a"), 0, EDIT_SINGLE_VALUE}, R{QStringLiteral("b"), 10, 0}}),
              1);
    EXPECT_EQ(Editor::defaultRangeIndex({R{QStringLiteral("a"), 0, EDIT_SINGLE_VALUE},
                                         R{QStringLiteral("b"), 0, EDIT_SINGLE_VALUE}}),
              0);
}

TEST_F(EditorRangesTest, CurrentValueReportsAFunctionOutsideTheSelection)
{
    const auto id = singleElementFixture(element({{0, level()}, {22, level()}}));
    editor->reloadProject();
    Look look;
    look.appendLkel(valueLkel(id, 22, 128));
    attach(look);
    FunctionValue out;
    const FixtureModelElement definition = element({{0, level()}, {22, level()}});
    debugLog().clear();
    EXPECT_FALSE(
        editor->currentValue(editor->dmxCache().entries.at(std::int32_t(id)), definition, 22, out));
    EXPECT_NE(debugLog().find("editor error - function being edited is not in current function "
                              "cache at line 1018"),
              std::string::npos);
    selectAndRebuild({id});
    ASSERT_TRUE(
        editor->currentValue(editor->dmxCache().entries.at(std::int32_t(id)), definition, 22, out));
    EXPECT_EQ(out.rangeIndex, 0);
    EXPECT_EQ(out.position, std::int32_t(128 * 65536 / 255));
    EXPECT_FALSE(
        editor->currentValue(editor->dmxCache().entries.at(std::int32_t(id)), definition, 0, out))
        << "not in the look";
}

} // namespace

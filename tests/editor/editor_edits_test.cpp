// Value edits through the editor: effect defaults and partners, effect spreads, functions that
// come into the look with an edit, sequence numbers, releases and cache errors, and edits after a
// change of the definitions they read.
#include "editor_project.h"

#include "archive/array_transponder.h"

#include <QSignalSpy>

#include <functional>
#include <map>
#include <string>

namespace {

using namespace EditorTest;

class EditorEditsTest : public EditorProjectTest
{
protected:
    void SetUp() override
    {
        EditorProjectTest::SetUp();
        const auto model = addModel({element(
            {{0, level()}, {1, level()}, {2, level()}, {3, level()}, {8, level()}, {9, level()}})});
        for (int i = 0; i < 4; ++i) {
            elements.push_back(elementsOf(addFixture(model)).at(0));
            order[elements.back()] = std::uint32_t(i);
        }
        editor = std::make_unique<Editor>(selection.get(), [this](std::uint32_t element) {
            const auto found = order.find(element);
            return found == order.end() ? 0xFFFFFFFFu : found->second;
        });
        editor->reloadProject();
        selectAndRebuild(elements);
        attach(Look());
        playback.calls.clear();
    }
    const FunctionState& state(std::size_t element, std::int32_t function) const
    {
        return editor->dmxCache().entries.at(std::int32_t(elements[element])).states.at(function);
    }
    static FunctionValue at(std::int32_t position)
    {
        FunctionValue v;
        v.rangeIndex = 0;
        v.position = position;
        return v;
    }
    static FunctionValue effect(std::int32_t type)
    {
        FunctionValue v = at(32768);
        v.effect = type;
        return v;
    }

    std::vector<std::uint32_t> elements;
    std::map<std::uint32_t, std::uint32_t> order;
};

TEST_F(EditorEditsTest, EffectsStartAtTheirDefaults)
{
    const std::uint32_t result = editor->setFunctionValue(8, effect(3));
    EXPECT_EQ(result & 1u, 1u);
    const FunctionState& pan = state(0, 8);
    EXPECT_EQ(pan.effect, 3);
    EXPECT_EQ(std::vector<std::int32_t>({pan.effectSize, pan.period, pan.offset, pan.length}),
              (std::vector<std::int32_t>{8192, 800, 0, 800}));
    editor->setFunctionValue(0, effect(2));
    const FunctionState& intensity = state(0, 0);
    EXPECT_EQ(std::vector<std::int32_t>(
                  {intensity.effectSize, intensity.period, intensity.offset, intensity.length}),
              (std::vector<std::int32_t>{32768, 200, 0, 200}));
    EXPECT_EQ(state(0, 0).value, 128);
}

TEST_F(EditorEditsTest, CyanTakesMagentasRunningEffect)
{
    FunctionValue magenta = effect(4);
    magenta.period = 640;
    magenta.effectSize = 1000;
    editor->setFunctionValue(2, magenta);
    editor->setFunctionValue(1, effect(6));
    const FunctionState& cyan = state(1, 1);
    EXPECT_EQ(cyan.effect, 6);
    EXPECT_EQ(cyan.period, 640);
    EXPECT_EQ(cyan.effectSize, 1000);
    EXPECT_EQ(cyan.length, state(1, 2).length);
}

TEST_F(EditorEditsTest, SpreadModesSpreadOffsetsAndLengthsByEffectOrder)
{
    FunctionValue v = effect(1);
    v.period = 800;
    v.spreadMode = 1;
    editor->setFunctionValue(0, v);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(state(i, 0).offset, std::int32_t(200 * i)) << i;
        EXPECT_EQ(state(i, 0).length, 800) << i;
        EXPECT_EQ(state(i, 0).steps, 0);
    }
    v.spreadMode = 2;
    editor->setFunctionValue(0, v);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(state(i, 0).offset, std::int32_t(200 * i)) << i;
        EXPECT_EQ(state(i, 0).length, 200) << i;
    }
    v.spreadMode = 4;
    editor->setFunctionValue(0, v);
    EXPECT_EQ(state(3, 0).steps, 1);
    v.spreadMode = 3;
    editor->setFunctionValue(0, v);
    EXPECT_EQ(state(3, 0).offset, 0);
    EXPECT_EQ(state(3, 0).length, 800);
}

TEST_F(EditorEditsTest, EditingCyanBringsMagentaAndYellowPanBringsTilt)
{
    const std::uint32_t result = editor->setFunctionValue(1, at(65536));
    EXPECT_EQ(result & 2u, 2u);
    EXPECT_EQ(state(0, 1).value, 255);
    EXPECT_EQ(state(0, 2).flags, FunctionState::InLook);
    EXPECT_EQ(state(0, 2).value, 0);
    EXPECT_EQ(state(0, 3).flags, FunctionState::InLook);
    EXPECT_EQ(state(0, 0).flags, 0) << "intensity is another kind";
    EXPECT_EQ(state(0, 8).flags, 0);
    editor->setFunctionValue(8, at(0));
    EXPECT_EQ(state(2, 9).flags, FunctionState::InLook);
    Look look;
    editor->getLook(look);
    EXPECT_EQ(look.lkels.size(), 4u * 5u);
}

TEST_F(EditorEditsTest, SequenceNumbersFollowTheEditedFunction)
{
    QSignalSpy modified(editor.get(), &Editor::lookModified);
    editor->setFunctionValue(8, at(100));
    editor->setFunctionValue(8, at(200));
    editor->setFunctionValue(9, at(200));
    editor->setFunctionValue(8, at(300));
    ColourValue colour;
    colour.functions[0] = at(65536);
    editor->setColour(colour, false, false);
    ASSERT_EQ(modified.count(), 5);
    const auto number = [&](int i) { return modified.at(i).at(0).toInt(); };
    EXPECT_EQ(number(0), number(1));
    EXPECT_EQ(number(2), number(1) + 1);
    EXPECT_EQ(number(3), number(2) + 1);
    EXPECT_EQ(number(4), number(3) + 1);
    EXPECT_EQ(editor->editedFunction(), 0);
    for (const PlaybackCall& call : playback.calls) {
        EXPECT_EQ(call.name, "start");
        EXPECT_FALSE(call.immediate);
    }
    // Each preview carries only the changed elements.
    EXPECT_EQ(playback.calls[0].look.lkels.size(), 8u);
}

TEST_F(EditorEditsTest, SecondReleaseStillPublishesAndCountsAsAChange)
{
    editor->setFunctionValue(0, at(1000));
    QSignalSpy modified(editor.get(), &Editor::lookModified);
    const std::int32_t before = editor->sequenceNum();
    EXPECT_EQ(editor->releaseFunction(0), 2u);
    ASSERT_EQ(playback.calls.back().look.lkels.size(), 4u);
    EXPECT_EQ(playback.calls.back().look.lkels[0].getType(), LKEL_RELEASE);
    EXPECT_EQ(editor->releaseFunction(0), 2u);
    EXPECT_TRUE(playback.calls.back().look.lkels.empty());
    EXPECT_EQ(modified.count(), 2);
    EXPECT_EQ(editor->sequenceNum(), before + 2);
    EXPECT_TRUE(editor->dmxCache().entries.at(std::int32_t(elements[0])).untouched);
    Look look;
    editor->getLook(look);
    EXPECT_TRUE(look.lkels.empty());
}

TEST_F(EditorEditsTest, ReleaseOfAnElementMissingFromTheCacheReportsAndPublishesNothing)
{
    const auto model = addModel({element({{0, level()}})});
    const auto late = elementsOf(addFixture(model)).at(0);
    std::vector<std::uint32_t> all = elements;
    all.push_back(late);
    selectAndRebuild(all);
    QSignalSpy modified(editor.get(), &Editor::lookModified);
    debugLog().clear();
    EXPECT_EQ(editor->releaseFunction(0), 0u);
    EXPECT_EQ(debugLog(), "Error editor error - selected fixture is not in dmx cache at line "
                          "2602 in file editor/editor.cpp\n");
    EXPECT_EQ(modified.count(), 0);
    EXPECT_TRUE(playback.calls.empty());
}

TEST_F(EditorEditsTest, MissingRangeGroupPublishesNothing)
{
    QSignalSpy modified(editor.get(), &Editor::lookModified);
    debugLog().clear();
    EXPECT_EQ(editor->setFunctionValue(22, at(5)), 0u);
    EXPECT_NE(debugLog().find("not in current function cache at line 2068"), std::string::npos);
    EXPECT_EQ(modified.count(), 0);
}

// A committed change of the first element's model or fixture between two edits: the second
// edit reads the changed definition, as the editor keeps what it read per element only until
// such a change.
struct DefinitionChange
{
    const char* name;
    std::function<void(std::uint32_t elementId)> change;
    // The Intensity values of the first and second element after the second edit.
    std::uint16_t first;
    std::uint16_t second;
};

class EditorDefinitionChangeTest : public EditorEditsTest,
                                   public ::testing::WithParamInterface<DefinitionChange>
{
};

TEST_P(EditorDefinitionChangeTest, SecondEditReadsTheChangedDefinition)
{
    editor->setFunctionValue(0, at(32768));
    ASSERT_EQ(state(0, 0).value, 128);
    const std::uint32_t first = elements[0];
    edit([&] { GetParam().change(first); });
    editor->setFunctionValue(0, at(16384));
    EXPECT_EQ(state(0, 0).value, GetParam().first);
    EXPECT_EQ(state(1, 0).value, GetParam().second);
}

Archive::ConstObjectPtr<Fixture> fixtureOfElement(std::uint32_t elementId)
{
    const auto element = Archive::ConstObjectPtr<FixtureElement>::find(elementId);
    return Archive::ConstObjectPtr<Fixture>::find(element->fixtureId());
}

// Gives the Intensity of the element's model (inside an edit) the parameter.
void setModelIntensity(std::uint32_t elementId, const Parameter& intensity)
{
    auto model = Archive::editObject<FixtureModel>(fixtureOfElement(elementId)->fixtureModelId());
    std::vector<FixtureModelElement> definitions = model->elements();
    definitions.at(0).parameters[0] = intensity;
    model->setElements(definitions);
}

Parameter narrowLevel()
{
    return parameter({range(0, 100, QString(), ParamRange::Proportional)});
}

INSTANTIATE_TEST_SUITE_P(
    Changes, EditorDefinitionChangeTest,
    ::testing::Values(DefinitionChange{"Unchanged", [](std::uint32_t) {}, 64, 64},
                      // Every fixture has the model: both elements follow the narrower range.
                      DefinitionChange{"ModelRangeNarrowed",
                                       [](std::uint32_t elementId) {
                                           setModelIntensity(elementId, narrowLevel());
                                       },
                                       25, 25},
                      // An element without its fixture has no definition: it keeps its value.
                      DefinitionChange{"FixtureRemoved",
                                       [](std::uint32_t elementId) {
                                           Archive::removeObject(getArrayIdForType<Fixture>(),
                                                                 fixtureOfElement(elementId));
                                       },
                                       128, 64}),
    [](const ::testing::TestParamInfo<DefinitionChange>& info) {
        return std::string(info.param.name);
    });

TEST_F(EditorEditsTest, EditInsideATransactionReadsItsPendingModel)
{
    editor->setFunctionValue(0, at(32768));
    edit([&] {
        setModelIntensity(elements[0], narrowLevel());
        editor->setFunctionValue(0, at(16384));
        EXPECT_EQ(state(0, 0).value, 25);
    });
}

// The engine reloads the editor from inside a commit's change delivery.
TEST_F(EditorEditsTest, ReloadsFromAChangeDeliveryReadTheChangedModel)
{
    Archive::ArrayTransponder watcher(getArrayIdForType<FixtureModel>());
    watcher.callback = [&](const Archive::ArrayChangeSignal&) { editor->reloadProject(); };
    editor->setFunctionValue(0, at(32768));
    edit([&] { setModelIntensity(elements[0], narrowLevel()); });
    editor->setFunctionValue(0, at(16384));
    EXPECT_EQ(state(0, 0).value, 25);
}

TEST_F(EditorEditsTest, FirstReloadFromAChangeDeliveryStillReadsLaterChanges)
{
    editor = std::make_unique<Editor>(selection.get(), Editor::ElementOrder());
    Archive::ArrayTransponder watcher(getArrayIdForType<FixtureModel>());
    watcher.callback = [&](const Archive::ArrayChangeSignal&) { editor->reloadProject(); };
    edit([&] { setModelIntensity(elements[0], narrowLevel()); });
    attach(Look());
    editor->setFunctionValue(0, at(16384));
    EXPECT_EQ(state(0, 0).value, 25);
    watcher.callback = nullptr;
    edit([&] { setModelIntensity(elements[0], level()); });
    editor->setFunctionValue(0, at(16384));
    EXPECT_EQ(state(0, 0).value, 64);
}

class EditorDaliEditsTest : public EditorProjectTest
{
};

TEST_F(EditorDaliEditsTest, DaliLevelsAndTheirReleaseRemoveTheWholeEntry)
{
    const auto model = addModel({element({{0, level()}, {4, level()}})});
    const auto dali = elementsOf(addFixture(model, 1)).at(0);
    editor->reloadProject();
    selectAndRebuild({dali});
    attach(Look());
    ColourValue colour;
    colour.functions[0].position = 65536;
    colour.functions[4].position = 32768;
    editor->setColour(colour, false, true);
    ASSERT_EQ(editor->daliCache().count(std::int32_t(dali)), 1u);
    const DaliEl& levels = editor->daliCache().at(std::int32_t(dali));
    EXPECT_EQ(levels.value(0), 255);
    EXPECT_EQ(levels.value(4), 128);
    EXPECT_EQ(playback.calls.back().look.daliEls.count(dali), 1u);
    EXPECT_EQ(playback.calls.back().look.daliEls.at(dali).fadeTimeCode(), 0);

    EXPECT_EQ(editor->releaseFunction(4), 2u);
    EXPECT_EQ(editor->daliCache().count(std::int32_t(dali)), 0u);
    ASSERT_EQ(playback.calls.back().look.lkels.size(), 1u);
    EXPECT_EQ(playback.calls.back().look.lkels[0].getType(), LKEL_RELEASE);
}

TEST_F(EditorDaliEditsTest, ColourModeMovedIntoAnOptionReportsPairedRanges)
{
    const auto model =
        addModel({element({{10, parameter({range(0, 127, QStringLiteral("Wheel")),
                                           range(128, 255, QStringLiteral("Presets"), 0, 0x04)})},
                           {11, parameter({range(0, 9, QStringLiteral("White")),
                                           range(10, 19, QStringLiteral("Red"))})}})});
    const auto id = elementsOf(addFixture(model)).at(0);
    editor->reloadProject();
    selectAndRebuild({id});
    attach(Look());
    FunctionValue presets;
    presets.rangeIndex = 1;
    presets.position = 0;
    EXPECT_EQ(editor->setFunctionValue(10, presets) & 4u, 4u);
    std::vector<FunctionRange> ranges;
    editor->functionRanges(11, ranges);
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(ranges[0].name, QStringLiteral("Presets"));
    presets.position = 65536;
    EXPECT_EQ(editor->setFunctionValue(10, presets) & 4u, 0u) << "within the same range";
}

// Gobo functions bring no other function in: an edit changes only the functions it names, in
// function order whatever the order of the call, the first of two edits of one function counting.
TEST_F(EditorDaliEditsTest, EditsOfFunctionsOfNoSpreadKindChangeOnlyThoseFunctions)
{
    const auto model =
        addModel({element({{14, level()}, {15, level()}, {16, level()}, {22, level()}})});
    const std::vector<std::uint32_t> ids = {elementsOf(addFixture(model)).at(0),
                                            elementsOf(addFixture(model)).at(0)};
    editor->reloadProject();
    selectAndRebuild(ids);
    attach(Look());
    FunctionValue gobo;
    gobo.position = 65536;
    gobo.effect = 3;
    FunctionValue mode;
    mode.position = 0;
    EXPECT_EQ(editor->setPairedFunctionValues(15, gobo, 14, mode) & 3u, 3u);
    const auto state = [&](std::size_t element, std::int32_t function) {
        return editor->dmxCache().entries.at(std::int32_t(ids[element])).states.at(function);
    };
    for (std::size_t element = 0; element < ids.size(); ++element) {
        EXPECT_EQ(state(element, 14).flags, FunctionState::InLook);
        EXPECT_EQ(state(element, 14).value, 0);
        EXPECT_EQ(state(element, 15).value, 255);
        EXPECT_EQ(state(element, 15).effect, 3);
        EXPECT_EQ(std::vector<std::int32_t>({state(element, 15).effectSize,
                                             state(element, 15).period, state(element, 15).length}),
                  (std::vector<std::int32_t>{32768, 200, 200}));
        EXPECT_EQ(state(element, 16).flags, 0);
        EXPECT_EQ(state(element, 22).flags, 0);
    }
    const Look& published = playback.calls.back().look;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> order;
    for (const Lkel& lkel : published.lkels)
        order.emplace_back(lkel.getElementId(), lkel.getParamIndex());
    EXPECT_EQ(order, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{
                         {ids[0], 14}, {ids[0], 15}, {ids[1], 14}, {ids[1], 15}}));

    FunctionValue low;
    low.position = 0;
    FunctionValue high;
    high.position = 65536;
    editor->setPairedFunctionValues(16, low, 16, high);
    EXPECT_EQ(state(0, 16).flags, FunctionState::InLook);
    EXPECT_EQ(state(0, 16).value, 0);
    EXPECT_EQ(state(1, 22).flags, 0);
}

} // namespace

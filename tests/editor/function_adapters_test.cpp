// The scene editor's two function adapters over a real Editor: the extended functions never
// include the intensity and colour cards' functions, and the direct colour channels convert
// levels to positions with Cyan, Magenta and Yellow inverted, named as the cards show them.
#include "editor_project.h"

#include "editor/direct_colour_editor.h"
#include "editor/extended_function_editor.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace EditorTest;

namespace {

class ExtendedFunctionEditorTest : public EditorProjectTest
{
};

TEST_F(ExtendedFunctionEditorTest, NoSelectionGivesNoFunctionsAndStillAnnouncesIt)
{
    attach(Look());
    ExtendedFunctionEditor adapter(editor.get());
    QSignalSpy changed(&adapter, &ExtendedFunctionEditor::editableFunctionsChanged);
    adapter.refreshFunctions();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(adapter.editableFunctions().any());
}

TEST_F(ExtendedFunctionEditorTest, TheCardsFunctionsZeroToFourAreNeverListed)
{
    FixtureModelElement::ParameterMap parameters;
    for (std::uint32_t function : {0u, 1u, 2u, 3u, 4u, 5u, 9u, 12u})
        parameters[function] = level();
    const Archive::ObjectId fixtureId = addFixture(addModel({element(parameters)}));
    editor->reloadProject();
    attach(Look());
    selectAndRebuild(elementsOf(fixtureId));
    ExtendedFunctionEditor adapter(editor.get());
    adapter.refreshFunctions();
    std::bitset<64> all;
    editor->functionIdsForKinds(0x7F, all);
    ASSERT_TRUE(all.any());
    const bitvector& listed = adapter.editableFunctions();
    for (std::size_t id = 0; id < 64; ++id) {
        const bool expected = id >= 5 && all.test(id);
        EXPECT_EQ(id < listed.size() && listed.test(id), expected) << id;
    }
    EXPECT_TRUE(listed.any());
}

struct LevelCase
{
    std::int32_t function;
    std::uint8_t level;
    std::int32_t position;
};

class DirectColourConversionTest : public ::testing::TestWithParam<LevelCase>
{
};

TEST_P(DirectColourConversionTest, LevelsAndPositionsConvertBothWays)
{
    const LevelCase& c = GetParam();
    EXPECT_EQ(DirectColourEditor::positionOfLevel(c.function, c.level), c.position);
    EXPECT_EQ(DirectColourEditor::levelOfPosition(c.function, c.position), c.level);
}

INSTANTIATE_TEST_SUITE_P(Cases, DirectColourConversionTest,
                         ::testing::Values(LevelCase{1, 255, 0}, LevelCase{1, 0, 65536},
                                           LevelCase{3, 128, 65536 - 32897},
                                           LevelCase{5, 255, 65536}, LevelCase{5, 0, 0},
                                           LevelCase{0, 128, 32897}, LevelCase{9, 1, 257}));

class DirectColourEditorTest : public EditorProjectTest
{
};

TEST_F(DirectColourEditorTest, SubtractiveFunctionsAreNamedAsTheirAdditiveChannels)
{
    EXPECT_EQ(DirectColourEditor::channelName(0, 1), QStringLiteral("Red"));
    EXPECT_EQ(DirectColourEditor::channelName(0, 2), QStringLiteral("Green"));
    EXPECT_EQ(DirectColourEditor::channelName(0, 3), QStringLiteral("Blue"));
    EXPECT_EQ(DirectColourEditor::channelName(0, 9), Function::wellKnownName(9));
}

TEST_F(DirectColourEditorTest, ASelectionThatIsNotAllColourCapableIsDisabled)
{
    attach(Look());
    DirectColourEditor adapter(editor.get());
    QSignalSpy changed(&adapter, &DirectColourEditor::editableFunctionsChanged);
    adapter.refreshFunctions();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(adapter.enabled());
    EXPECT_TRUE(adapter.functionIds().empty());
    EXPECT_TRUE(adapter.entries().empty());
}

} // namespace

// The DMX cache operations the static-scene re-fit uses: the skeleton of the project's
// fixtures, loading a look with the conversion to edited models, and building it back.
#include "editor_project.h"

#include "archive/edit_transaction.h"

namespace {

using namespace EditorTest;

class DmxCacheTest : public EditorProjectTest
{
protected:
    Parameter twoRanges(std::uint16_t split, std::uint16_t secondFrom)
    {
        return parameter({range(0, std::uint16_t(split - 1), QStringLiteral("a")),
                          range(secondFrom, 255, QStringLiteral("b"))});
    }
};

TEST_F(DmxCacheTest, SkeletonHoldsEveryFunctionAndSkipsDaliAndMissingDefinitions)
{
    const auto mixing = addModel({element({{0, level()}, {1, level()}, {2, level()}, {3, level()}},
                                          FixtureModelElement::AddedVirtualParameter),
                                  element({{0, level()}})});
    const auto single = addModel({element({{0, level()}})});
    const auto fixture = addFixture(mixing);
    addFixture(single, 0);
    const auto elements = elementsOf(fixture);
    // The fixture now names a model with fewer definitions than it has elements.
    edit([&] { Archive::editObject<Fixture>(fixture)->setFixtureModelId(single); });
    edit([&] { Archive::editObject<Fixture>(fixture)->setFixtureModelId(mixing); });
    DmxCache cache;
    Editor::buildDmxCache(cache);
    ASSERT_EQ(cache.entries.size(), 2u);
    EXPECT_EQ(cache.entries.at(std::int32_t(elements[0])).states.size(), 4u);

    edit([&] { Archive::editObject<Fixture>(fixture)->setFixtureModelId(single); });
    debugLog().clear();
    EXPECT_NO_THROW(Editor::buildDmxCache(cache));
    EXPECT_EQ(cache.entries.size(), 1u);
    EXPECT_NE(debugLog().find("has no model element 1"), std::string::npos);
    // The editor's own reload walks the same project without failing.
    EXPECT_NO_THROW(editor->reloadProject());
}

TEST_F(DmxCacheTest, ConversionMovesLevelsAndDropsChangedFunctions)
{
    const auto oldModel = addModel({element({{0, twoRanges(100, 100)},
                                             {15, twoRanges(10, 10)},
                                             {22, level()},
                                             {2, twoRanges(50, 200)}})});
    const auto newModel = addModel({element({{0, twoRanges(50, 50)},
                                             {15, twoRanges(20, 20)},
                                             {22, level()},
                                             {2, twoRanges(50, 200)}})});
    const auto fixture = addFixture(oldModel);
    const auto id = elementsOf(fixture).at(0);
    Look look;
    look.appendLkel(valueLkel(id, 22, 90));
    look.appendLkel(valueLkel(id, 0, 150));
    look.appendLkel(valueLkel(id, 15, 30));
    look.appendLkel(valueLkel(id, 2, 120)); // between the old ranges

    Archive::EditTransaction transaction(dbId);
    Archive::editObject<Fixture>(fixture)->setFixtureModelId(newModel);
    DmxCache cache;
    Editor::buildDmxCache(cache);
    Editor::loadLookIntoDmxCache(cache, look, true);
    const DmxCacheEntry& entry = cache.entries.at(std::int32_t(id));
    EXPECT_FALSE(entry.untouched);
    const ParamRange oldRange(100, 255);
    const ParamRange newRange(50, 255);
    EXPECT_EQ(entry.states.at(0).value, newRange.valueOf(oldRange.fractionOf(150)));
    EXPECT_EQ(entry.states.at(0).flags, FunctionState::InLook);
    EXPECT_EQ(entry.states.at(15), FunctionState()) << "ranges changed";
    EXPECT_EQ(entry.states.at(22).value, 90) << "unchanged function";
    EXPECT_EQ(entry.states.at(2), FunctionState()) << "a value in no old range";

    // Without conversion the values stay as the look has them.
    Editor::loadLookIntoDmxCache(cache, look, false);
    EXPECT_EQ(cache.entries.at(std::int32_t(id)).states.at(15).value, 30);
}

TEST_F(DmxCacheTest, BuiltLookLeavesOutReleasesAndUntouchedElements)
{
    const auto model = addModel({element({{0, level()}, {8, level()}}), element({{0, level()}})});
    const auto elements = elementsOf(addFixture(model));
    Look look;
    look.appendLkel(valueLkel(elements[0], 0, 5));
    Lkel release;
    makeReleaseLkel(elements[0], 8, release);
    look.appendLkel(release);
    DmxCache cache;
    Editor::buildDmxCache(cache);
    Editor::loadLookIntoDmxCache(cache, look, false);
    EXPECT_TRUE(cache.entries.at(std::int32_t(elements[1])).untouched);
    Look built;
    Editor::buildLookFromDmxCache(cache, built);
    ASSERT_EQ(built.lkels.size(), 1u);
    EXPECT_EQ(built.lkels[0], valueLkel(elements[0], 0, 5));

    Editor::resetDmxStates(cache);
    EXPECT_EQ(cache.entries.size(), 2u);
    Editor::buildLookFromDmxCache(cache, built);
    EXPECT_TRUE(built.lkels.empty());
    Editor::clearDmxCache(cache);
    EXPECT_TRUE(cache.entries.empty());
}

TEST_F(DmxCacheTest, ValueTableUsesItsOwnCacheAndKeepsDaliEntries)
{
    const auto model = addModel({element({{0, level()}})});
    const auto id = elementsOf(addFixture(model)).at(0);
    editor->reloadProject();
    Look edited;
    edited.appendLkel(valueLkel(id, 0, 200));
    editor->loadLook(edited);

    Look scene;
    scene.appendLkel(valueLkel(id, 0, 40));
    scene.appendLkel(valueLkel(1900, 0, 40)); // an element that no longer exists
    DaliEl dali;
    dali.set(0, 9);
    scene.setDaliEl(1600, std::move(dali));
    LookValueTable& table = editor->valueTable();
    edit([&] {
        table.rebuild();
        table.loadLook(scene);
        table.storeLook(scene);
        table.clearValues();
    });
    ASSERT_EQ(scene.lkels.size(), 1u);
    EXPECT_EQ(scene.lkels[0].valueBits(), 40);
    EXPECT_EQ(scene.daliEls.count(1600), 1u);
    Look built;
    editor->getLook(built);
    ASSERT_EQ(built.lkels.size(), 1u);
    EXPECT_EQ(built.lkels[0].valueBits(), 200) << "the edited cache is left alone";
}

} // namespace

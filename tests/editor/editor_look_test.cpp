// Looks through the editor: loading and building them back, swapping them for undo, the
// override preview and the look settings.
#include "editor_project.h"

#include <QSignalSpy>

namespace {

using namespace EditorTest;

class EditorLookTest : public EditorProjectTest
{
protected:
    void SetUp() override
    {
        EditorProjectTest::SetUp();
        const auto model = addModel({element({{0, level()}, {8, level()}, {9, level()}}),
                                     element({{0, level()}, {15, level()}})});
        elements = elementsOf(addFixture(model));
        editor->reloadProject();
        playback.calls.clear();
    }
    // Values on both elements, a release, a fade, the four words and a DALI entry.
    Look programmedLook(std::uint16_t intensity)
    {
        Look look;
        look.appendLkel(valueLkel(elements[0], 0, intensity));
        Lkel release;
        makeReleaseLkel(elements[0], 8, release);
        look.appendLkel(release);
        look.appendLkel(valueLkel(elements[1], 15, 30));
        look.setFadeTime(250);
        look.skewType = 1;
        look.skewDirection = 2;
        look.skewSteps = 3;
        look.skewGroupSize = 4;
        DaliEl dali;
        dali.set(0, 200);
        look.setDaliEl(1500, std::move(dali));
        look.normalise();
        return look;
    }
    static Look withoutReleases(Look look)
    {
        look.lkels.erase(std::remove_if(look.lkels.begin(), look.lkels.end(),
                                        [](const Lkel& l) { return l.getType() == LKEL_RELEASE; }),
                         look.lkels.end());
        look.normalise();
        return look;
    }

    std::vector<std::uint32_t> elements;
};

TEST_F(EditorLookTest, LookBuiltAfterLoadingIsTheLoadedLookWithoutReleases)
{
    const Look loaded = programmedLook(180);
    editor->loadLook(loaded);
    Look built;
    editor->getLook(built);
    const Look expected = withoutReleases(loaded);
    EXPECT_EQ(built.lkels, expected.lkels);
    EXPECT_EQ(built.fadeTime, loaded.fadeTime);
    EXPECT_EQ(built.skewType, 1);
    EXPECT_EQ(built.skewDirection, 2);
    EXPECT_EQ(built.skewSteps, 3);
    EXPECT_EQ(built.skewGroupSize, 4);
    EXPECT_EQ(built.daliEls, loaded.daliEls);
    EXPECT_EQ(editor->dmxCache().activeStateCount, 3u);
    EXPECT_EQ(editor->dmxCache().entries.at(std::int32_t(elements[0])).states.at(8).flags,
              FunctionState::Released);
}

// A look is built into whatever the caller hands in: a used look, longer or shorter, gives the
// same look as a fresh one, with the times normalise gives, with and without skew, effects kept.
TEST_F(EditorLookTest, LookBuiltIntoAUsedLookEqualsTheNormalisedLoadedLook)
{
    struct Case
    {
        const char* name;
        std::uint16_t skewType;
        std::size_t usedElements;
    };
    const Case cases[] = {{"no skew, longer used look", 0, 40},
                          {"no skew, shorter used look", 0, 1},
                          {"skew, longer used look", 1, 40},
                          {"skew, empty used look", 1, 0}};
    for (const Case& c : cases) {
        Look loaded = programmedLook(180);
        loaded.skewType = c.skewType;
        loaded.lkels[2].setFxMode(3);
        loaded.lkels[2].setFxSize(128);
        loaded.lkels[2].setFxTiming(800, 200, 400);
        loaded.normalise();
        editor->loadLook(loaded);

        Look used;
        for (std::size_t i = 0; i < c.usedElements; ++i)
            used.appendLkel(valueLkel(std::uint32_t(i), 1, 7));
        used.setFadeTime(900);
        used.normalise();
        editor->getLook(used);
        Look fresh;
        editor->getLook(fresh);

        const Look expected = withoutReleases(loaded);
        EXPECT_EQ(used, fresh) << c.name;
        EXPECT_EQ(fresh.lkels, expected.lkels) << c.name;
        EXPECT_EQ(fresh.lkels[1].getFxMode(), 3) << c.name;
        if (c.skewType == 0)
            EXPECT_EQ(fresh.lkels[1].getFadeTime(), 250) << c.name;
    }
}

TEST_F(EditorLookTest, ElementTheLookDoesNotMentionStaysUntouchedAndUnwritten)
{
    Look look;
    look.appendLkel(valueLkel(elements[1], 0, 9));
    // Unknown function and an element id past the cache: left unread.
    look.appendLkel(valueLkel(elements[1], 99, 9));
    look.appendLkel(valueLkel(2500, 0, 9));
    editor->loadLook(look);
    EXPECT_TRUE(editor->dmxCache().entries.at(std::int32_t(elements[0])).untouched);
    Look built;
    editor->getLook(built);
    ASSERT_EQ(built.lkels.size(), 1u);
    EXPECT_EQ(built.lkels[0].getElementId(), elements[1]);
}

TEST_F(EditorLookTest, TwoSwapsRestoreBothLooks)
{
    const Look first = programmedLook(10);
    Look second = programmedLook(99);
    second.setFadeTime(400);
    second.normalise();
    editor->loadLook(first);
    QSignalSpy fades(editor.get(), &Editor::fadeTimeChanged);
    QSignalSpy modified(editor.get(), &Editor::lookModified);
    const std::int32_t sequence = editor->sequenceNum();

    Look object = second;
    editor->swapLook(object);
    EXPECT_EQ(object.lkels, withoutReleases(first).lkels);
    Look inEditor;
    editor->getLook(inEditor);
    EXPECT_EQ(inEditor.lkels, withoutReleases(second).lkels);
    EXPECT_EQ(fades.count(), 1);

    editor->swapLook(object);
    EXPECT_EQ(object.lkels, withoutReleases(second).lkels);
    editor->getLook(inEditor);
    EXPECT_EQ(inEditor.lkels, withoutReleases(first).lkels);
    EXPECT_EQ(fades.count(), 2);
    EXPECT_EQ(modified.count(), 0);
    EXPECT_EQ(editor->sequenceNum(), sequence);
    EXPECT_EQ(playback.names(), (std::vector<std::string>{"release", "start", "release", "start"}));
    EXPECT_TRUE(playback.calls[1].immediate);
}

TEST_F(EditorLookTest, AttachingReloadsAndPreviewsInTheProvidersSpace)
{
    const Look look = programmedLook(77);
    QSignalSpy requests(editor.get(), &Editor::rebuildEditorRequest);
    auto provider = attach(look, 6);
    EXPECT_EQ(requests.count(), 1);
    ASSERT_EQ(playback.names(), (std::vector<std::string>{"release", "space", "start"}));
    EXPECT_EQ(playback.calls[1].space, 6);
    EXPECT_TRUE(playback.calls[2].immediate);
    EXPECT_EQ(playback.calls[2].look.lkels, withoutReleases(look).lkels);

    // A change of the provider's look reloads.
    playback.calls.clear();
    *provider->look = programmedLook(5);
    const std::int32_t sequence = editor->sequenceNum();
    emit provider->lookChanged();
    EXPECT_EQ(editor->sequenceNum(), sequence + 1);
    ASSERT_EQ(playback.calls.size(), 3u);
    EXPECT_EQ(playback.calls[2].look.lkels[0].valueBits(), 5);

    // Attaching the same provider again does nothing; detaching resets the states.
    playback.calls.clear();
    editor->setLookProvider(provider);
    EXPECT_TRUE(playback.calls.empty());
    editor->setLookProvider(nullptr);
    EXPECT_EQ(playback.names(), (std::vector<std::string>{"release", "space"}));
    EXPECT_EQ(playback.calls[1].space, -1);
    Look built;
    editor->getLook(built);
    EXPECT_TRUE(built.lkels.empty());
    EXPECT_TRUE(built.daliEls.empty());
    EXPECT_EQ(requests.count(), 2);
}

TEST_F(EditorLookTest, DynamicModeStartsNoOverrideButStillReleasesAndSetsTheSpace)
{
    editor->setDynamicMode(true);
    EXPECT_TRUE(playback.calls.empty()) << "no provider";
    auto provider = attach(programmedLook(1), 3);
    EXPECT_EQ(playback.names(), (std::vector<std::string>{"release", "space"}));
    playback.calls.clear();
    Look look = programmedLook(2);
    editor->swapLook(look);
    editor->setFadeTime(12);
    editor->reload();
    EXPECT_EQ(playback.names(), (std::vector<std::string>{"release", "space"}));

    playback.calls.clear();
    editor->setDynamicMode(false);
    EXPECT_EQ(playback.names(), (std::vector<std::string>{"release", "start"}));
    EXPECT_TRUE(playback.calls[1].immediate);
}

TEST_F(EditorLookTest, FadeTimeAndLookWordsPublishAnEmptyEdit)
{
    attach(programmedLook(1));
    playback.calls.clear();
    QSignalSpy fades(editor.get(), &Editor::fadeTimeChanged);
    QSignalSpy modified(editor.get(), &Editor::lookModified);
    const std::int32_t sequence = editor->sequenceNum();

    editor->setFadeTime(250);
    EXPECT_EQ(fades.count(), 0) << "unchanged";
    EXPECT_EQ(modified.count(), 0);
    EXPECT_TRUE(playback.calls.empty());

    editor->setFadeTime(300);
    ASSERT_EQ(fades.count(), 1);
    EXPECT_EQ(fades.at(0).at(0).toInt(), 300);
    ASSERT_EQ(modified.count(), 1);
    EXPECT_EQ(modified.at(0).at(0).toInt(), sequence + 1);
    ASSERT_EQ(playback.names(), (std::vector<std::string>{"start"}));
    EXPECT_FALSE(playback.calls[0].immediate);
    EXPECT_TRUE(playback.calls[0].look.lkels.empty());

    editor->setLookWords(7, 8);
    EXPECT_EQ(modified.count(), 2);
    EXPECT_EQ(modified.at(1).at(0).toInt(), sequence + 2);
    Look built;
    editor->getLook(built);
    EXPECT_EQ(built.getFadeTime(), 300);
    EXPECT_EQ(built.skewType, 7);
    EXPECT_EQ(built.skewDirection, 8);
    EXPECT_EQ(built.skewSteps, 3);
}

TEST_F(EditorLookTest, FillLookKeepsTheDaliEntriesAndOrdersTheSet)
{
    LkelSet set;
    set.insertOrReplace(valueLkel(elements[1], 0, 4));
    set.insertOrReplace(valueLkel(elements[0], 9, 3));
    Look look;
    DaliEl dali;
    dali.set(0, 1);
    look.setDaliEl(1700, std::move(dali));
    look.appendLkel(valueLkel(elements[0], 0, 1));
    editor->fillLook(set, look);
    ASSERT_EQ(look.lkels.size(), 2u);
    EXPECT_EQ(look.lkels[0].getElementId(), elements[0]);
    EXPECT_EQ(look.lkels[0].getParamIndex(), 9);
    EXPECT_EQ(look.getFadeTime(), 0);
    EXPECT_EQ(look.daliEls.count(1700), 1u);
}

TEST_F(EditorLookTest, ReloadAndNotifyEmitsReloaded)
{
    QSignalSpy reloaded(editor.get(), &Editor::reloaded);
    editor->reloadAndNotify();
    EXPECT_EQ(reloaded.count(), 1);
}

} // namespace

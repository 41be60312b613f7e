// The project's saved colours in the scene editor: loaded from the project's colour words, handed
// to the project save, and changed by the swatch providers, which mark the project modified
// only after a change.
#include "scene_editor_project.h"

#include "widgets/scene/scene_palette_colours.h"
#include "widgets/set_project_modified_event.h"

#include "project/save_colour_source.h"

#include "model/programming/colour_data_state.h"

#include <gtest/gtest.h>

using namespace SceneEditorTest;

namespace {

class ModifiedEventCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == SetProjectModifiedEvent::type())
            ++count;
        return false;
    }
    int count = 0;
};

class SceneEditorPaletteTest : public SceneEditorProjectTest
{
protected:
    void SetUp() override
    {
        SceneEditorProjectTest::SetUp();
        edit([] {
            Archive::ObjectPtr<ColourDataState>::edit(ColourDataState::singletonId)
                ->setPaletteColours({0xFF102030u, 0x80FFFFFFu});
        });
        sceneEditor().clearPalette();
        sceneEditor().loadPalette();
        QCoreApplication::instance()->installEventFilter(&counter);
    }
    void TearDown() override
    {
        QCoreApplication::instance()->removeEventFilter(&counter);
        SceneEditorProjectTest::TearDown();
    }
    int modifiedEvents()
    {
        QCoreApplication::processEvents();
        return counter.count;
    }

    ModifiedEventCounter counter;
};

TEST_F(SceneEditorPaletteTest, ColourWordsLoadAsCompleteColours)
{
    ColourPalette& palette = sceneEditor().palette();
    ASSERT_EQ(palette.count(), 2);
    const RGBData first = palette.colour(0);
    EXPECT_EQ(first.red, 0x10);
    EXPECT_EQ(first.green, 0x20);
    EXPECT_EQ(first.blue, 0x30);
    EXPECT_EQ(first.level, 0xFF);
    EXPECT_EQ(first.temperature, 128);
    EXPECT_EQ(first.mask, 0x1F);
    EXPECT_EQ(palette.colour(1).level, 0x80);
}

TEST_F(SceneEditorPaletteTest, TheSaveReadsTheColoursBackThroughTheMember)
{
    const auto* source = engine->serviceAs<SaveColourSource>(SceneEditorAccess::member);
    ASSERT_NE(source, nullptr);
    const QVector<QColor> colours = source->savedColours();
    ASSERT_EQ(colours.size(), 2);
    EXPECT_EQ(colours[0].rgba(), 0xFF102030u);
    EXPECT_EQ(colours[1].rgba(), 0x80FFFFFFu);
}

TEST_F(SceneEditorPaletteTest, OnlyARealChangeMarksTheProjectModified)
{
    ColourPalette& palette = sceneEditor().palette();
    addPaletteColour(palette, palette.colour(0));
    EXPECT_EQ(palette.count(), 2);
    EXPECT_EQ(modifiedEvents(), 0);
    removePaletteColour(palette, RGBData::fromRgb(1, 2, 3));
    EXPECT_EQ(modifiedEvents(), 0);
    addPaletteColour(palette, RGBData::fromRgb(1, 2, 3));
    EXPECT_EQ(palette.count(), 3);
    EXPECT_EQ(modifiedEvents(), 1);
    removePaletteColour(palette, palette.colour(0));
    EXPECT_EQ(palette.count(), 2);
    EXPECT_EQ(modifiedEvents(), 2);
}

TEST_F(SceneEditorPaletteTest, DeactivationClearsThePalette)
{
    ProgressHandler quiet;
    engine->deactivateProject(quiet);
    EXPECT_EQ(sceneEditor().palette().count(), 0);
}

} // namespace

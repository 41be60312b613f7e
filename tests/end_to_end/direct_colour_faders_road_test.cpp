// A static scene over the shipped "RGBW Dimmer" in the program as main builds it: the scene
// editor's colour faders carry the fixture's channel names, coloured as their channels, and a
// fader sets the channel it names.
#include "program_road.h"

#include "support/new_project_fixture_types.h"

#include "widgets/scene/direct_colour_editor_widget.h"
#include "widgets/scene/direct_parameter_widget.h"
#include "widgets/scene/scene_editor.h"
#include "widgets/scene/scene_editor_engine_services.h"

#include "editor/direct_colour_editor.h"

#include "zelkor_widgets/input/colour_slider.h"

#include "model/programming/scene.h"

#include <QApplication>
#include <QSpinBox>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace EndToEnd;

// The library's RGBW Dimmer as the painter offers it: the twin with its colour held in hue
// tables.
FixtureModelKey rgbwType()
{
    return FixtureModelKey(0, 12, 64);
}

// The scene editor's colour fader card where it shows (the card has no meta-object of its own).
DirectColourEditorWidget* shownFaderCard()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        for (QWidget* widget : top->findChildren<QWidget*>())
            if (auto* card = dynamic_cast<DirectColourEditorWidget*>(widget))
                if (card->isVisible())
                    return card;
    return nullptr;
}

struct DirectColourFadersRoad : ::testing::Test
{
    void SetUp() override { presetNewProjectFixtureTypes({rgbwType()}); }
};

TEST_F(DirectColourFadersRoad, FadersOfTheShippedRgbwDimmerReadAsItsChannels)
{
    AppRun run({}, AppRun::EditsMarkModified);
    ProgramRoad road(run);
    std::uint32_t space = Archive::INVALID_OBJECT;
    const std::vector<std::uint32_t> fixtures = road.openSpaceWithFixtures(rgbwType(), 2, space);
    ASSERT_EQ(fixtures.size(), 2u);
    ASSERT_NE(road.createScene(Scene::Static, space), Archive::INVALID_OBJECT);
    settle();

    auto* card = shownFaderCard();
    ASSERT_NE(card, nullptr);
    QStringList names;
    for (const auto& [name, fader] : card->parameters())
        names << name;
    for (const char* channel : {"Red", "Green", "Blue", "White"})
        EXPECT_TRUE(names.contains(QLatin1String(channel))) << names.join(", ").toStdString();
    for (const QString& name : names)
        EXPECT_FALSE(name.startsWith(QStringLiteral("Hue Table"))) << name.toStdString();

    // The red fader is drawn in red, and typing a level into it sets that channel.
    DirectParameterWidget* red = card->parameters().at(QStringLiteral("Red"));
    const QColor drawn = red->slider()->referenceColour();
    EXPECT_GT(drawn.redF(), 0.9);
    EXPECT_LT(drawn.greenF(), 0.5);
    red->spinBox()->setValue(200);
    settle();
    const DirectColourEditor& adapter = engineSceneEditor(road.engine())->directColourEditor();
    ASSERT_TRUE(adapter.values().count(QStringLiteral("Red")));
    EXPECT_EQ(adapter.values().at(QStringLiteral("Red")), 200);
}

} // namespace

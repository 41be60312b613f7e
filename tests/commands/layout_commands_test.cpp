// The canvas commands on a real project database: the width and height commands with their
// adjuster, limits, merging and root outline; the fit to the background images, which moves
// what lies on the canvas once and then exchanges recorded versions; the five grid and colour
// property commands.
#include "canvas_project_test.h"

#include "commands/fit_layout_to_background_command.h"
#include "commands/set_layout_background_colour_command.h"
#include "commands/set_layout_grid_colour_command.h"
#include "commands/set_layout_grid_spacing_command.h"
#include "commands/set_layout_grid_subdivisions_command.h"
#include "commands/set_layout_grid_visible_command.h"
#include "commands/set_layout_height_command.h"
#include "commands/set_layout_width_command.h"

#include "model/fixture_instance.h"
#include "model/physical_station.h"
#include "model/programming/scene.h"
#include "model/space.h"

#include <climits>
#include <functional>

namespace {

using SizeAdjuster = AbstractSetLayoutSizeCommand::SizeAdjuster;

// Leaves every proposed size as it is.
void keepSize(std::uint32_t, QSize&) {}

std::vector<QPointF> rectangle(double width, double height)
{
    return {QPointF(0, 0), QPointF(width, 0), QPointF(width, height), QPointF(0, height),
            QPointF(0, 0)};
}

class LayoutCommandsTest : public CanvasTest::CanvasProjectTest
{
protected:
    bool pushWidth(unsigned width, std::uint32_t layoutId = 0,
                   const SizeAdjuster& adjuster = &keepSize)
    {
        return push(std::make_unique<SetLayoutWidthCommand>(layoutId, width, adjuster));
    }
    bool pushHeight(unsigned height, std::uint32_t layoutId = 0,
                    const SizeAdjuster& adjuster = &keepSize)
    {
        return push(std::make_unique<SetLayoutHeightCommand>(layoutId, height, adjuster));
    }
    QSize size() const { return layout()->getSize(); }
};

TEST_F(LayoutCommandsTest, AnUnchangedWidthOrOneTheAdjusterRaisesBackPushesNothing)
{
    EXPECT_FALSE(pushWidth(8000));
    EXPECT_FALSE(pushHeight(6000));
    // The canvas cannot shrink below a fixture at its right edge.
    const auto raiseToEdge = [](std::uint32_t, QSize& proposed) {
        proposed.setWidth(std::max(proposed.width(), 8000));
    };
    EXPECT_FALSE(pushWidth(5000, 0, raiseToEdge));
    EXPECT_EQ(stack().count(), 0);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(size(), QSize(8000, 6000));
}

TEST_F(LayoutCommandsTest, TheAdjusterRaisesTheProposedSize)
{
    const auto raise = [](std::uint32_t layoutId, QSize& proposed) {
        EXPECT_EQ(layoutId, 0u);
        proposed.setWidth(std::max(proposed.width(), 7000));
    };
    ASSERT_TRUE(pushWidth(100, 0, raise));
    EXPECT_EQ(size(), QSize(7000, 6000));
}

TEST_F(LayoutCommandsTest, SizesAboveTheCanvasLimitAreRefusedWithTheLimitNamed)
{
    struct Case
    {
        bool controllerLayout;
        unsigned width;
        bool accepted;
        QString limitText;
    };
    const QString ordinary = QStringLiteral("The maximum layout dimensions are 8192 x 8192");
    const QString controller = QStringLiteral("The maximum layout dimensions are 16384 x 16384");
    for (const Case& c : {Case{false, 81921, false, ordinary}, Case{false, 81920, true, {}},
                          Case{false, UINT_MAX, false, ordinary},
                          Case{true, 16385, false, controller}, Case{true, 16384, true, {}}}) {
        SCOPED_TRACE(c.width);
        ui.messages.clear();
        edit([&] {
            if (c.controllerLayout)
                UsageTracker::setVideoLayoutController(0, 0);
            else
                UsageTracker::removeVideoLayout(0);
        });
        const QSize before = size();
        EXPECT_EQ(pushWidth(c.width), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(size().width(), int(c.width));
            EXPECT_TRUE(ui.messages.empty());
            stack().undo();
            EXPECT_EQ(size(), before);
            continue;
        }
        EXPECT_EQ(size(), before);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].title, QStringLiteral("Set Layout Width"));
        EXPECT_EQ(ui.messages[0].text, QStringLiteral("The new layout dimensions are too large."));
        EXPECT_EQ(ui.messages[0].informativeText, c.limitText);
    }
}

TEST_F(LayoutCommandsTest, WidthEditsMergeAndAWidthThenAHeightMakeTwoSteps)
{
    ASSERT_TRUE(pushWidth(7000));
    ASSERT_TRUE(pushWidth(6500));
    ASSERT_TRUE(pushWidth(6400));
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(size(), QSize(6400, 6000));
    stack().undo();
    EXPECT_EQ(size(), QSize(8000, 6000));
    stack().redo();
    EXPECT_EQ(size(), QSize(6400, 6000));

    ASSERT_TRUE(pushHeight(5000));
    EXPECT_EQ(stack().count(), 2);
    EXPECT_EQ(stack().undoText(), QStringLiteral("Set Layout Height"));
    stack().undo();
    EXPECT_EQ(size(), QSize(6400, 6000));
}

TEST_F(LayoutCommandsTest, TheRootOutlineFollowsEverySizeExchange)
{
    ASSERT_TRUE(pushWidth(1234));
    EXPECT_EQ(rootOutline(), rectangle(1234, 6000));
    ASSERT_TRUE(pushHeight(567));
    EXPECT_EQ(rootOutline(), rectangle(1234, 567));
    stack().undo();
    EXPECT_EQ(rootOutline(), rectangle(1234, 6000));
    stack().undo();
    EXPECT_EQ(rootOutline(), rectangle(8000, 6000));
}

TEST_F(LayoutCommandsTest, MissingLayoutsAreRefusedAndALayoutWithoutRootSpaceStillResizes)
{
    EXPECT_FALSE(pushWidth(100, 7));
    EXPECT_FALSE(push(std::make_unique<FitLayoutToBackgroundCommand>(7)));
    EXPECT_FALSE(push(std::make_unique<SetLayoutGridVisibleCommand>(7, true)));
    edit([] { Archive::ObjectPtr<Layout>::edit(0)->setSpaceId(Archive::INVALID_OBJECT); });
    ASSERT_TRUE(pushWidth(100));
    EXPECT_EQ(size(), QSize(100, 6000));
    stack().undo();
    EXPECT_EQ(size(), QSize(8000, 6000));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(LayoutCommandsTest, AnEmptyAdjusterThrows)
{
    EXPECT_THROW(SetLayoutWidthCommand(0, 100, SizeAdjuster()), std::bad_function_call);
}

class FitLayoutToBackgroundTest : public CanvasTest::CanvasProjectTest
{
protected:
    struct Placed
    {
        std::uint32_t instance, scene, offScene, station, space, imageElement;
    };

    // An image of 200 x 100 at (-100.5, -20) and contents inside the canvas, up to its far
    // corner.
    Placed placeCanvas()
    {
        Placed placed{};
        placed.imageElement = placeImage(image("hall.png", QSize(200, 100)), QPointF(-100.5, -20));
        edit([&] {
            placed.instance = placeInstance(rootSpace, QPointF(8000, 6000));
            placed.scene = placeScene(rootSpace, QPointF(10, 10), Scene::Static);
            placed.offScene = placeScene(rootSpace, QPointF(5, 5), Scene::Off);
            placed.station = placeStation(rootSpace, QPointF(40, 30));
            placed.space =
                placeSpace(Archive::INVALID_OBJECT, rootSpace,
                           SpaceTest::rectangleOutline(0, 0, 100, 100), QPointF(500, 600));
        });
        return placed;
    }

    struct Positions
    {
        QPointF instance, scene, offScene, station, space, image;
        bool operator==(const Positions& o) const
        {
            return instance == o.instance && scene == o.scene && offScene == o.offScene &&
                   station == o.station && space == o.space && image == o.image;
        }
    };

    static Positions positions(const Placed& placed)
    {
        return {Archive::ConstObjectPtr<FixtureInstance>::find(placed.instance)->getPosition(),
                Archive::ConstObjectPtr<Scene>::find(placed.scene)->location().position,
                Archive::ConstObjectPtr<Scene>::find(placed.offScene)->location().position,
                Archive::ConstObjectPtr<Station>::find(placed.station)->getSpaceLocation().position,
                Archive::ConstObjectPtr<Space>::find(placed.space)->getLocation().position,
                element(placed.imageElement)->getPosition()};
    }
};

TEST_F(FitLayoutToBackgroundTest, EverythingMovesByTheRoundedOffsetAndTheCanvasGrows)
{
    const Placed placed = placeCanvas();
    const Positions before = positions(placed);
    auto command = std::make_unique<FitLayoutToBackgroundCommand>(0);
    auto* fit = command.get();
    ASSERT_EQ(fit->pendingFits().size(), 1u);
    EXPECT_EQ(fit->pendingFits().at(0).smallest, QPoint(-101, -20));
    EXPECT_EQ(fit->pendingFits().at(0).largest, QPoint(8000, 6000));
    ASSERT_TRUE(push(std::move(command)));
    EXPECT_EQ(stack().undoText(), QStringLiteral("Fit Layout To Background"));
    EXPECT_TRUE(fit->pendingFits().empty());

    const QPointF offset(101, 20);
    const Positions after = positions(placed);
    EXPECT_EQ(after.instance, before.instance + offset);
    EXPECT_EQ(after.scene, before.scene + offset);
    EXPECT_EQ(after.offScene, before.offScene);
    EXPECT_EQ(after.station, before.station + offset);
    EXPECT_EQ(after.space, before.space + offset);
    EXPECT_EQ(after.image, QPointF(0.5, 0));
    EXPECT_EQ(layout()->getSize(), QSize(8102, 6021));
    EXPECT_EQ(rootOutline(), rectangle(8102, 6021));

    stack().undo();
    EXPECT_TRUE(positions(placed) == before);
    EXPECT_EQ(layout()->getSize(), QSize(8000, 6000));
    EXPECT_EQ(rootOutline(), rectangle(8000, 6000));

    // Redo exchanges the recorded versions: a new image position is not looked at.
    stack().redo();
    EXPECT_TRUE(positions(placed) == after);
    EXPECT_EQ(layout()->getSize(), QSize(8102, 6021));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(FitLayoutToBackgroundTest, NoImageAreaOrAnAlreadyFittingCanvasPushesNothing)
{
    EXPECT_FALSE(push(std::make_unique<FitLayoutToBackgroundCommand>(0)));
    placeImage(image("a.png", QSize(100, 50)), QPointF(0, 0));
    QSize fitting(101, 51);
    edit([&] { PendaxOperations::swapLayoutSize(0, fitting); });
    EXPECT_FALSE(push(std::make_unique<FitLayoutToBackgroundCommand>(0)));
    EXPECT_EQ(stack().count(), 0);
}

TEST_F(FitLayoutToBackgroundTest, ALayoutWithoutRootSpaceFitsToItsImagesAlone)
{
    const std::uint32_t id = placeImage(image("b.png", QSize(50, 40)), QPointF(10.5, 20));
    edit([] { Archive::ObjectPtr<Layout>::edit(0)->setSpaceId(Archive::INVALID_OBJECT); });
    ASSERT_TRUE(push(std::make_unique<FitLayoutToBackgroundCommand>(0)));
    EXPECT_EQ(layout()->getSize(), QSize(52, 41));
    EXPECT_EQ(element(id)->getPosition(), QPointF(0.5, 0));
    stack().undo();
    EXPECT_EQ(element(id)->getPosition(), QPointF(10.5, 20));
    EXPECT_EQ(layout()->getSize(), QSize(8000, 6000));
}

TEST_F(FitLayoutToBackgroundTest, AnImageFarOffTheCanvasIsRefused)
{
    placeImage(image("far.png", QSize(10, 10)), QPointF(1e30, 1e30));
    EXPECT_FALSE(push(std::make_unique<FitLayoutToBackgroundCommand>(0)));
    EXPECT_EQ(layout()->getSize(), QSize(8000, 6000));
}

class LayoutPropertyCommandsTest : public CanvasTest::CanvasProjectTest
{
};

TEST_F(LayoutPropertyCommandsTest, RepeatsOfOnePropertyMergeAndTwoPropertiesNever)
{
    struct Case
    {
        QString text;
        std::function<std::unique_ptr<ArchiveCommand>(unsigned)> make;
        std::function<unsigned()> read;
    };
    const std::vector<Case> cases = {
        {"Set Layout Background Colour",
         [](unsigned v) { return std::make_unique<SetLayoutBackgroundColourCommand>(0, v); },
         [] { return layout()->getBackgroundColour(); }},
        {"Set Layout Grid Spacing",
         [](unsigned v) { return std::make_unique<SetLayoutGridSpacingCommand>(0, v); },
         [] { return layout()->getGridSpacing(); }},
        {"Set Layout Grid Subdivisions",
         [](unsigned v) { return std::make_unique<SetLayoutGridSubdivisionsCommand>(0, v); },
         [] { return layout()->getGridSubdivisions(); }},
        {"Set Layout Grid Colour",
         [](unsigned v) { return std::make_unique<SetLayoutGridColourCommand>(0, v); },
         [] { return layout()->getGridColour(); }},
    };
    int steps = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const unsigned before = c.read();
        EXPECT_FALSE(push(c.make(before)));
        ASSERT_TRUE(push(c.make(before + 1)));
        ASSERT_TRUE(push(c.make(before + 2)));
        EXPECT_EQ(stack().count(), ++steps);
        EXPECT_EQ(stack().undoText(), c.text);
        EXPECT_EQ(c.read(), before + 2);
        stack().undo();
        EXPECT_EQ(c.read(), before);
        stack().redo();
    }
}

TEST_F(LayoutPropertyCommandsTest, GridVisibilityIsOneStepPerChange)
{
    const bool before = layout()->isGridVisible();
    EXPECT_FALSE(push(std::make_unique<SetLayoutGridVisibleCommand>(0, before)));
    ASSERT_TRUE(push(std::make_unique<SetLayoutGridVisibleCommand>(0, !before)));
    EXPECT_EQ(layout()->isGridVisible(), !before);
    EXPECT_EQ(stack().undoText(), QStringLiteral("Set Layout Grid Visibility"));
    // A change of another property is a step of its own.
    ASSERT_TRUE(push(std::make_unique<SetLayoutGridSpacingCommand>(0, 1234)));
    ASSERT_TRUE(push(std::make_unique<SetLayoutGridVisibleCommand>(0, before)));
    EXPECT_EQ(stack().count(), 3);
    stack().undo();
    stack().undo();
    stack().undo();
    EXPECT_EQ(layout()->isGridVisible(), before);
}

} // namespace

// The Control tab while project features are switched off and on again, in the program as main
// builds it: the cards of a feature that is off are hidden, the cards that stay close up from the
// left edge of the tab without an empty column before or between them, and undo brings every
// card back in its place.
#include "program_road.h"

#include "widgets/card_button.h"
#include "widgets/control_context_widget.h"
#include "widgets/tovik_gui.h"

#include "commands/edit_gui_features_command.h"
#include "commands/tovik_undo_manager.h"

#include "model/gui_feature.h"
#include "model/gui_features.h"

#include <QAction>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace EndToEnd;

struct FeaturesOff
{
    const char* name;
    std::vector<int> features;
    // The cards shown, by their row, from left to right.
    std::vector<std::vector<CardButton* (ControlContextWidget::*)() const>> rows;
};

std::string describe(const CardButton* card)
{
    return card ? card->text().toStdString() : std::string("none");
}

TEST(ControlTabFeaturesRoad, TheCardsThatStayCloseUpFromTheLeftAndComeBackOnUndo)
{
    AppRun run({}, AppRun::EditsMarkModified);
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_TRUE(openNewProject(run));
    ProgramRoad road(run);
    TovikGui& window = *run.app->mainWindow();
    window.resize(1280, 800);
    clickContextTab(window, QStringLiteral("Control"));
    settle();
    auto* control = window.findChild<ControlContextWidget*>();
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->isVisible());
    const int left = control->configureTagsButton()->geometry().left();
    const QRect interactionsBefore = control->interactionsButton()->geometry();

    using Tab = ControlContextWidget;
    const FeaturesOff cases[] = {
        {"Tags",
         {FeatureTags},
         {{&Tab::scheduleButton, &Tab::interactionsButton}, {&Tab::locationButton}}},
        {"Scheduling",
         {FeatureScheduling},
         {{&Tab::configureTagsButton, &Tab::interactionsButton}, {&Tab::tagScenesButton}}},
        {"TagsAndScheduling", {FeatureTags, FeatureScheduling}, {{&Tab::interactionsButton}}},
    };
    for (const FeaturesOff& c : cases) {
        for (const int feature : c.features) {
            auto off = std::make_unique<EditGuiFeaturesCommand>(feature, GuiFeatures::Disabled);
            ASSERT_TRUE(road.undo().push(off)) << c.name;
        }
        settle();
        std::vector<CardButton*> shown;
        for (const auto& row : c.rows) {
            const CardButton* previous = nullptr;
            for (const auto card : row) {
                CardButton* button = (control->*card)();
                shown.push_back(button);
                ASSERT_TRUE(button->isVisible()) << c.name << ": " << describe(button);
                // A card is at most as wide as the widest card wants (the cards of a column
                // share its width); it does not stretch over the room of what is hidden.
                int widest = 0;
                for (const auto& cards : c.rows)
                    for (const auto other : cards)
                        widest = std::max(widest, (control->*other)()->sizeHint().width());
                EXPECT_LE(button->width(), widest) << c.name << ": " << describe(button);
                const QRect at = button->geometry();
                // The first card of a row starts at the tab's left edge, the next one where the
                // one before it ends.
                const int expected = previous ? previous->geometry().right() + 1 : left;
                EXPECT_EQ(at.left(), expected)
                    << c.name << ": " << describe(button) << " after " << describe(previous);
                previous = button;
            }
        }
        for (CardButton* button :
             {control->configureTagsButton(), control->tagScenesButton(), control->scheduleButton(),
              control->locationButton(), control->interactionsButton()})
            if (std::find(shown.begin(), shown.end(), button) == shown.end())
                EXPECT_FALSE(button->isVisible()) << c.name << ": " << describe(button);

        for (std::size_t i = 0; i < c.features.size(); ++i)
            road.undo().undoAction()->trigger();
        settle();
        for (CardButton* button :
             {control->configureTagsButton(), control->tagScenesButton(), control->scheduleButton(),
              control->locationButton(), control->interactionsButton()})
            EXPECT_TRUE(button->isVisible()) << c.name << " undone: " << describe(button);
        EXPECT_EQ(control->configureTagsButton()->geometry().left(), left) << c.name;
        EXPECT_EQ(control->interactionsButton()->geometry(), interactionsBefore) << c.name;
    }
    run.app->setProjectModified(false);
    EXPECT_TRUE(run.app->closeCurrentProject());
}

} // namespace

// The Home tab's suggestions of a project saved and opened again in a new run of the program:
// each suggestion shows done exactly when the reopened project holds what it asks for, as it
// did before the save (a project with spaces but no fixture, one whose fixture was placed and
// deleted again, one with a placed and patched fixture).
#include "program_road.h"

#include "helpers/suggestion_engine_services.h"
#include "helpers/suggestion_library.h"
#include "helpers/suggestion_state.h"

#include "appengine/station_library.h"
#include "appengine/tovik_app_engine.h"
#include "commands/create_station_command.h"
#include "commands/delete_fixtures_command.h"
#include "commands/edit_gui_features_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "helpers/suggestion.h"

#include "zelkor_core/containers/bitvector.h"

#include "model/gui_feature.h"
#include "model/gui_features.h"

#include "widgets/tovik_gui.h"

#include <QListView>
#include <QPointF>
#include <QScrollBar>

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace EndToEnd;

// Title -> whether the row shows done.
std::map<QString, bool> doneRows(TovikAppEngine& engine)
{
    std::map<QString, bool> rows;
    SuggestionLibrary* library = engineSuggestionLibrary(engine);
    if (!library)
        return rows;
    for (int row = 0; row < library->rowCount(); ++row)
        rows[library->data(library->index(row), Qt::DisplayRole).toString()] =
            library->state(row) == SuggestionState::Complete;
    return rows;
}

std::string describe(const std::map<QString, bool>& rows)
{
    std::string text;
    for (const auto& row : rows)
        text += row.first.toStdString() + (row.second ? ": done; " : ": open; ");
    return text;
}

enum class Fixtures { Never, PlacedAndDeleted, PlacedAndPatched };

struct ReopenCase
{
    const char* name;
    Fixtures fixtures;
    bool fixtureDone;
    bool patchDone;
    bool stations;
};

class HomeSuggestionsReopen : public ::testing::TestWithParam<ReopenCase>
{
};

TEST_P(HomeSuggestionsReopen, EachSuggestionShowsDoneAsTheReopenedProjectHoldsIt)
{
    const ReopenCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Suggestions.tsproj"));
    std::map<QString, bool> before;
    {
        AppRun run({}, AppRun::EditsMarkModified);
        ASSERT_TRUE(run.waitForLaunch());
        ASSERT_TRUE(openNewProject(run));
        ProgramRoad road(run);
        const std::uint32_t space = road.createSpace();
        ASSERT_NE(space, 0u);
        if (c.fixtures != Fixtures::Never) {
            const std::vector<std::uint32_t> placed = road.placeFixtures(space, rgbType(), 1);
            ASSERT_EQ(placed.size(), 1u);
            if (c.fixtures == Fixtures::PlacedAndPatched) {
                ASSERT_NE(road.patchFixtures(placed, 3), 0u);
            } else {
                bitvector ids(2000);
                ids.set(placed.front());
                auto command = std::make_unique<DeleteFixturesCommand>(ids, road.engine());
                ASSERT_TRUE(road.undo().push(command));
            }
            ASSERT_TRUE(waitForBuilds());
        }
        std::vector<std::uint32_t> spaces{space};
        for (int i = 0; i < 2; ++i) {
            spaces.push_back(road.createSpace());
            ASSERT_NE(spaces.back(), 0u);
        }
        if (c.stations) {
            for (const std::uint32_t each : spaces) {
                auto create = std::make_unique<CreateStationCommand>(
                    road.engine().stationLibrary().entryAt(0)->id,
                    SpaceLocation(each, QPointF(0, 0)), road.engine());
                ASSERT_TRUE(road.undo().push(create));
            }
        }
        settle();
        before = doneRows(road.engine());
        run.ui->savePath = path;
        ASSERT_TRUE(run.app->saveProject());
        ASSERT_TRUE(run.app->closeCurrentProject());
    }
    ASSERT_EQ(before[QStringLiteral("Add a fixture")], c.fixtureDone) << describe(before);
    ASSERT_EQ(before[QStringLiteral("Patch a fixture")], c.patchDone) << describe(before);

    AppRun reopened({path});
    ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(reopened); }));
    ProgramRoad road(reopened);
    endWalkthrough(road.engine());
    settle();
    std::map<QString, bool> after = doneRows(road.engine());
    EXPECT_EQ(after[QStringLiteral("Add a fixture")], c.fixtureDone) << describe(after);
    EXPECT_EQ(after[QStringLiteral("Patch a fixture")], c.patchDone) << describe(after);
    EXPECT_TRUE(after[QStringLiteral("Add a space")]) << describe(after);
    EXPECT_EQ(after, before) << "before: " << describe(before) << " after: " << describe(after);
    ASSERT_TRUE(reopened.app->closeCurrentProject());
}

INSTANTIATE_TEST_SUITE_P(
    Projects, HomeSuggestionsReopen,
    ::testing::Values(
        ReopenCase{"NeverAFixture", Fixtures::Never, false, false, false},
        ReopenCase{"TouchStationsNoFixture", Fixtures::Never, false, false, true},
        ReopenCase{"AFixturePlacedAndDeleted", Fixtures::PlacedAndDeleted, false, false, true},
        ReopenCase{"AFixturePlacedAndPatched", Fixtures::PlacedAndPatched, true, true, false}),
    [](const ::testing::TestParamInfo<ReopenCase>& info) { return std::string(info.param.name); });

// A project opened after another whose suggestions were scrolled down, in a window of 1024 by
// 768 where the cards do not all fit: the list starts at its top, where the open suggestions
// are sorted, as it did for the first project.
// A new project in a window 1024 x 768 with its Home tab shown and the suggestions list, found
// (and, where asked, seen shown), scrolled to its end.
void scrollSuggestionsToTheEnd(AppRun& run, QListView*& list, bool expectShown)
{
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_TRUE(openNewProject(run));
    endWalkthrough(*run.app->engine());
    TovikGui& window = *run.app->mainWindow();
    window.resize(1024, 768);
    clickContextTab(window, QStringLiteral("Home"));
    settle();
    list = window.findChild<QListView*>(QStringLiteral("suggestionsList"));
    ASSERT_NE(list, nullptr);
    if (expectShown)
        ASSERT_TRUE(list->isVisible());
    QScrollBar* bar = list->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "every card fits; the list cannot be scrolled";
    bar->setValue(bar->maximum());
    settle();
    ASSERT_GT(bar->value(), 0);
}

TEST(HomeSuggestionsScroll, AProjectOpenedAfterAScrolledListShowsItsFirstSuggestions)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Scrolled.tsproj"));
    AppRun run({}, AppRun::EditsMarkModified);
    QListView* list = nullptr;
    ASSERT_NO_FATAL_FAILURE(scrollSuggestionsToTheEnd(run, list, true));
    TovikGui& window = *run.app->mainWindow();
    QScrollBar* bar = list->verticalScrollBar();

    run.ui->savePath = path;
    ASSERT_TRUE(run.app->saveProject());
    ASSERT_TRUE(run.app->closeCurrentProject());
    ASSERT_TRUE(openRecentShown(run, path));
    clickContextTab(window, QStringLiteral("Home"));
    settle();
    ASSERT_TRUE(list->isVisible());
    ASSERT_GT(list->model()->rowCount(), 0);
    EXPECT_EQ(bar->value(), 0);
    const QRect first = list->visualRect(list->model()->index(0, 0));
    EXPECT_TRUE(list->viewport()->rect().intersects(first))
        << "the first suggestion lies outside the list's view: " << first.y() << " "
        << first.height() << " in " << list->viewport()->height() << ", scrolled " << bar->value();
    run.app->setProjectModified(false);
    EXPECT_TRUE(run.app->closeCurrentProject());
}

// The list scrolled down, then rebuilt while the project stays open (a feature switched in the
// project's features, a suggestion marked done): it keeps the place the user scrolled to.
TEST(HomeSuggestionsScroll, AListRebuiltInTheOpenProjectKeepsItsScrollPosition)
{
    const struct
    {
        const char* name;
        std::function<void(AppRun&)> change;
    } cases[] = {
        {"SchedulingSwitchedOff",
         [](AppRun& run) {
             auto off =
                 std::make_unique<EditGuiFeaturesCommand>(FeatureScheduling, GuiFeatures::Disabled);
             ASSERT_TRUE(engineUndoManager(*run.app->engine())->push(off));
         }},
        {"SuggestionMarkedDone",
         [](AppRun& run) {
             SuggestionLibrary* library = engineSuggestionLibrary(*run.app->engine());
             library->setDone(library->suggestion(0)->id(), true);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppRun run({}, AppRun::EditsMarkModified);
        QListView* list = nullptr;
        ASSERT_NO_FATAL_FAILURE(scrollSuggestionsToTheEnd(run, list, false));
        QScrollBar* bar = list->verticalScrollBar();
        const int scrolled = bar->value();
        const int rows = list->model()->rowCount();

        c.change(run);
        settle();
        ASSERT_GT(bar->maximum(), 0) << "the rebuilt list fits whole";
        EXPECT_EQ(bar->value(), std::min(scrolled, bar->maximum()))
            << "rows " << rows << " then " << list->model()->rowCount();
        run.app->setProjectModified(false);
        EXPECT_TRUE(run.app->closeCurrentProject());
    }
}

} // namespace

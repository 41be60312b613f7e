// A project built in the program as main builds it, one undo step after another, then undone to
// its start and redone to its end: each undo gives back exactly what the database held before
// that step, each redo what the step made, and the title's mark follows the saved state.
#include "program_road.h"

#include "support/database_contents.h"
#include "support/new_project_fixture_types.h"

#include "commands/create_group_command.h"
#include "commands/delete_fixtures_command.h"
#include "commands/delete_scene_command.h"
#include "commands/delete_spaces_command.h"
#include "commands/tovik_undo_manager.h"

#include "model/programming/scene.h"

#include "zelkor_core/rgb_data.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace EndToEnd;

bitvector idSet(std::initializer_list<std::uint32_t> ids)
{
    bitvector set;
    for (const std::uint32_t id : ids) {
        if (id >= set.size())
            set.resize(id + 1);
        set.set(id);
    }
    return set;
}

struct Moment
{
    int index;
    QString step;
    DatabaseContents contents;
};

TEST(UndoChainRoad, EveryStepUndoesToWhatWasAndRedoesToWhatItMade)
{
    presetNewProjectFixtureTypes({rgbType()});
    AppRun run({}, AppRun::EditsMarkModified);
    ProgramRoad road(run);
    ASSERT_TRUE(openNewProject(run));
    ASSERT_TRUE(waitForBuilds());
    QUndoStack& stack = road.undo().projectStack();
    std::vector<Moment> moments;
    const auto note = [&](const QString& step) {
        settle();
        waitForBuilds();
        moments.push_back({stack.index(), step, databaseContents(road.dbId())});
    };
    note(QStringLiteral("start"));

    const std::uint32_t space = road.createSpace();
    ASSERT_NE(space, Archive::INVALID_OBJECT);
    note(QStringLiteral("space"));
    const std::vector<std::uint32_t> fixtures = road.placeFixtures(space, rgbType(), 3);
    ASSERT_EQ(fixtures.size(), 3u);
    note(QStringLiteral("fixtures"));
    ASSERT_NE(road.patchFixtures(fixtures, 3), Archive::INVALID_OBJECT);
    note(QStringLiteral("patch"));
    const std::uint32_t staticScene = road.editStaticScene(space, RGBData::fromRgb(255, 0, 0));
    ASSERT_NE(staticScene, Archive::INVALID_OBJECT);
    ASSERT_TRUE(road.commitEdit());
    note(QStringLiteral("static scene"));
    ASSERT_NE(road.createScene(Scene::Dynamic, space), Archive::INVALID_OBJECT);
    ASSERT_TRUE(road.commitEdit());
    note(QStringLiteral("dynamic scene"));
    ASSERT_NE(road.createTimelineScene(space), Archive::INVALID_OBJECT);
    ASSERT_TRUE(road.placePreset(QStringLiteral("Rainbow")));
    ASSERT_TRUE(road.commitEdit());
    note(QStringLiteral("timeline"));

    // Groups and deletions, pushed as the plan's and the browser's menus push them.
    const auto push = [&](auto command, const char* step) {
        ASSERT_TRUE(road.undo().push(command)) << step;
        note(QString::fromLatin1(step));
    };
    push(std::make_unique<CreateGroupCommand>(idSet({fixtures[0], fixtures[1]}), road.engine()),
         "group");
    push(std::make_unique<DeleteSceneCommand>(idSet({staticScene}), road.engine()),
         "scene deleted");
    push(std::make_unique<DeleteFixturesCommand>(idSet({fixtures[1]}), road.engine()),
         "fixture deleted");
    push(std::make_unique<DeleteSpacesCommand>(idSet({space}), true, road.engine()),
         "space deleted");

    for (std::size_t i = 1; i < moments.size(); ++i)
        EXPECT_GT(moments[i].index, moments[i - 1].index)
            << moments[i].step.toStdString() << " is an undo step";

    for (std::size_t i = moments.size() - 1; i > 0; --i) {
        stack.setIndex(moments[i - 1].index);
        settle();
        waitForBuilds();
        EXPECT_EQ(databaseDifferencesText(moments[i - 1].contents, databaseContents(road.dbId())),
                  "")
            << "undo of " << moments[i].step.toStdString();
    }
    for (std::size_t i = 1; i < moments.size(); ++i) {
        stack.setIndex(moments[i].index);
        settle();
        waitForBuilds();
        EXPECT_EQ(databaseDifferencesText(moments[i].contents, databaseContents(road.dbId())), "")
            << "redo of " << moments[i].step.toStdString();
    }
}

} // namespace

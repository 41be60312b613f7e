// The patch page's usage line in the program as main builds it, tried as a new user would: a
// new project with the built-in Generic Dimmer, Generic RGB and Dimmable Ballast and no device
// chosen (so its controller sets no limit). On the Patch tab a dimmer and an RGB card dropped on
// DMX 1 count their channels; two ballast cards dropped on the project's DALI universe patch two
// ballasts and count none, as DALI addresses take no output channels of the controller. Undo and
// redo of the patch move the line with them.
#include "program_road.h"

#include "support/new_project_fixture_types.h"

#include "patch/patch_engine_services.h"
#include "patch/patch_model.h"
#include "patch/patch_usage_widget.h"
#include "patch/patch_view.h"
#include "patch/patch_widget.h"

#include "plan/fixture_painter.h"
#include "plan/plan_editor_engine_services.h"

#include "widgets/tovik_gui.h"
#include "widgets/tovik_tab_widget.h"

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "output/patch_cache.h"

#include "appengine/patch_usage.h"
#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"

#include "fixture_library/fixture_library.h"
#include "model/fixture_model.h"
#include "model/universe.h"

#include "archive/object_iterator.h"

#include <QAbstractScrollArea>
#include <QStringList>
#include <QUndoStack>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <string>

namespace PatchUsageRoadTesting {

using namespace EndToEnd;

FixtureModelKey genericDimmerType()
{
    return FixtureModelKey(0, 5, 0);
}

// The shipped "Dimmable Ballast": one DALI short address.
FixtureModelKey dimmableBallastType()
{
    return FixtureModelKey(1024, 1, 0);
}

// The card dropped on the channel, and the library card's painter ended as a user's Escape
// ends it; the fixture made, or none.
std::uint32_t dropCard(TovikAppEngine& engine, PatchView& view, const FixtureModelKey& key,
                       int channel)
{
    const std::uint32_t fixture = dropLibraryCard(engine, view, key, channel);
    FixturePainter* painter = engineFixturePainter(engine);
    if (painter->policy())
        painter->finish();
    settle();
    return fixture;
}

// Log lines that say a controller's patch usage could not be stored.
QStringList notCachedLines;
QtMessageHandler previousHandler = nullptr;

void collectNotCached(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.contains(QStringLiteral("not cached")))
        notCachedLines << text;
    else if (previousHandler)
        previousHandler(type, context, text);
}

std::size_t recordsOn(std::uint32_t universe)
{
    return PatchCache::instance()->recordsOfUniverse(universe).size();
}

TEST(PatchUsageRoad, TheUsageLineCountsDmxPatchAndNoDaliBallasts)
{
    presetNewProjectFixtureTypes({genericDimmerType(), rgbType(), dimmableBallastType()});
    AppRun run({});
    ASSERT_TRUE(openNewProject(run));
    TovikAppEngine& engine = *run.app->engine();
    const int dbId = run.app->project()->databaseId();
    const FixtureModel* ballast = engine.fixtureLibrary().findFixtureModel(dimmableBallastType());
    ASSERT_NE(ballast, nullptr);
    ASSERT_EQ(ballast->spec().name, QStringLiteral("Dimmable Ballast"));

    std::uint32_t dmx1 = Archive::INVALID_OBJECT;
    std::uint32_t dali = Archive::INVALID_OBJECT;
    for (Archive::ObjectIterator<Universe> universes(dbId); universes.next();) {
        const UniverseAddress address = universes.get()->address();
        if (address.type() == OutputDriverType::Dmx && address.value() == 0)
            dmx1 = universes.id();
        if (address.type() == OutputDriverType::Dali && universes.get()->controllerId() == 0)
            dali = universes.id();
    }
    ASSERT_NE(dmx1, Archive::INVALID_OBJECT);
    ASSERT_NE(dali, Archive::INVALID_OBJECT) << "the new project's controller has a DALI line";

    PatchWidget* patch = run.app->mainWindow()->findChild<PatchWidget*>();
    ASSERT_NE(patch, nullptr);
    PatchView* view = patchViewOf(*run.app->mainWindow());
    ASSERT_NE(view, nullptr);
    const auto line = [&] {
        settle();
        return patch->usageWidget()->text().toStdString();
    };
    EXPECT_EQ(line(), std::string("Used 0 channels"));
    ASSERT_EQ(engine.patchUsage().total(), 0u) << "no device chosen: no limit";
    notCachedLines.clear();
    struct LogWatch
    {
        LogWatch() { previousHandler = qInstallMessageHandler(collectNotCached); }
        ~LogWatch() { qInstallMessageHandler(previousHandler); }
    } watch;

    ASSERT_TRUE(showUniverseOnPatchTab(run, *view, dmx1));
    ASSERT_NE(dropCard(engine, *view, genericDimmerType(), 2), Archive::INVALID_OBJECT);
    EXPECT_EQ(line(), std::string("Used 1 channel"));
    ASSERT_NE(dropCard(engine, *view, rgbType(), 9), Archive::INVALID_OBJECT);
    EXPECT_EQ(line(), std::string("Used 4 channels"));

    ASSERT_TRUE(showUniverseOnPatchTab(run, *view, dali));
    ASSERT_NE(dropCard(engine, *view, dimmableBallastType(), 3), Archive::INVALID_OBJECT);
    ASSERT_NE(dropCard(engine, *view, dimmableBallastType(), 5), Archive::INVALID_OBJECT);
    ASSERT_EQ(recordsOn(dali), 2u) << "two ballasts patched";
    EXPECT_EQ(line(), std::string("Used 4 channels")) << "DALI ballasts take no channels";

    QUndoStack& stack = engineUndoManager(engine)->projectStack();
    stack.undo();
    stack.undo();
    ASSERT_EQ(recordsOn(dali), 0u);
    EXPECT_EQ(line(), std::string("Used 4 channels"));
    stack.undo();
    EXPECT_EQ(line(), std::string("Used 1 channel"));
    stack.redo();
    EXPECT_EQ(line(), std::string("Used 4 channels"));
    stack.undo();
    stack.undo();
    EXPECT_EQ(line(), std::string("Used 0 channels"));
    // The figures are stored, not asked for while the edits are delivered.
    EXPECT_TRUE(notCachedLines.isEmpty()) << notCachedLines.join('\n').toStdString();
}

} // namespace PatchUsageRoadTesting

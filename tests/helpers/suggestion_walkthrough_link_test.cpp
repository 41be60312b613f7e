// A suggestion's walkthrough link over the real walkthrough library, wired as the program wires
// it: the link is there exactly while the walkthrough is available, follows the mode machine
// and the project's content, and each change reaches the suggestion list.
#include "project/project_folder_sandbox.h"
#include "support/settings_sandbox.h"

#include "helpers/suggestion_engine_services.h"
#include "helpers/suggestion_library.h"

#include "appengine/engine_service_factories.h"
#include "appengine/flush_queued_calls.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_machine.h"
#include "appengine/walkthrough/walkthrough_engine_services.h"
#include "appengine/walkthrough/walkthrough_library.h"

#include "project/new_project_defaults.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "model/fixture_model.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

// A named namespace: the unity batch shares anonymous ones with the suggestion library test.
namespace WalkthroughLinkTest {

const QUuid addFixtureSuggestionId(QStringLiteral("{6E33E16A-FBC7-4FA9-B50F-514FACD9C4F0}"));
const QUuid addSpaceSuggestionId(QStringLiteral("{9B40399F-475F-4274-A120-0D1C12F40739}"));
const QUuid addFixtureWalkthroughId(QStringLiteral("{77AA0E0D-5E1F-4DE5-89FA-1EE2DB263B10}"));
const QUuid addSpaceWalkthroughId(QStringLiteral("{146F029F-8EB6-4B64-8EA4-B993CE54C1AB}"));

QAbstractItemModel* engineWalkthroughs(TovikAppEngine& engine)
{
    return engineWalkthroughLibrary(engine);
}

class SuggestionWalkthroughLinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useTemporarySettings();
        clearDefaultSettings();
        registerWalkthroughEngineServices();
        registerSuggestionEngineServices(&engineWalkthroughs);
        engine = std::make_unique<TovikAppEngine>(nullptr, nullptr);
        dbId = Archive::Database::create(makePendaxKindRecord(0, 0), projectKindTable().data(), -1);
        Archive::Database::setDefaultId(dbId);
        {
            Archive::EditTransaction transaction(dbId);
            ensureProjectDefaults(dbId, flavour, [] { return 7u; });
            transaction.commit();
        }
        suggestions().projectOpened();
    }

    void TearDown() override
    {
        suggestions().projectClosed();
        machine().closeProject();
        Archive::Database::destroy(dbId);
        Archive::Database::setDefaultId(-1);
        engine.reset();
        EngineServiceFactories::clearAll();
    }

    SuggestionLibrary& suggestions() const { return *engineSuggestionLibrary(*engine); }
    TovikStateMachine& machine() const { return engine->stateMachine(); }
    void settle() { flushQueuedCalls(&machine()); }

    QUuid linkOf(const QUuid& suggestion) const
    {
        for (int row = 0; row < suggestions().rowCount(); ++row) {
            const QModelIndex index = suggestions().index(row);
            if (index.data(SuggestionLibrary::IdRole).toUuid() == suggestion)
                return index.data(SuggestionLibrary::WalkthroughIdRole).toUuid();
        }
        ADD_FAILURE() << "no suggestion " << suggestion.toString().toStdString();
        return QUuid();
    }

    ProjectTest::TestFlavour flavour;
    std::unique_ptr<TovikAppEngine> engine;
    int dbId = -1;
};

TEST_F(SuggestionWalkthroughLinkTest, SuggestionWalkthroughLinkFollowsAvailability)
{
    ASSERT_NE(engineWalkthroughLibrary(*engine), nullptr);
    // The mode machine has no project yet: no walkthrough is available.
    EXPECT_TRUE(linkOf(addSpaceSuggestionId).isNull());
    EXPECT_TRUE(linkOf(addFixtureSuggestionId).isNull());

    QSignalSpy changes(&suggestions(), &QAbstractItemModel::dataChanged);
    machine().openProject();
    settle();
    EXPECT_EQ(linkOf(addSpaceSuggestionId), addSpaceWalkthroughId);
    EXPECT_TRUE(linkOf(addFixtureSuggestionId).isNull());
    ASSERT_FALSE(changes.isEmpty());
    EXPECT_EQ(changes.last()[2].value<QVector<int>>(),
              QVector<int>({SuggestionLibrary::WalkthroughIdRole}));

    // The first fixture type makes the fixture walkthrough available.
    {
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<FixtureModel>(), id,
                           Archive::ObjectPtr<FixtureModel>::create(), dbId);
        transaction.commit();
    }
    EXPECT_EQ(linkOf(addFixtureSuggestionId), addFixtureWalkthroughId);

    // A painter leaves Select: both links go.
    machine().postEvent(new ActivateScenePainterEvent);
    settle();
    EXPECT_TRUE(linkOf(addSpaceSuggestionId).isNull());
    EXPECT_TRUE(linkOf(addFixtureSuggestionId).isNull());
    machine().postEvent(new DeactivateScenePainterEvent);
    settle();
    EXPECT_EQ(linkOf(addSpaceSuggestionId), addSpaceWalkthroughId);
    EXPECT_EQ(linkOf(addFixtureSuggestionId), addFixtureWalkthroughId);
}

} // namespace WalkthroughLinkTest

// The change watches at work: committed edits of a real project database reach the engine's
// services under the row of the watch that took them, once per commit.
#include "app_run.h"

#include "appengine/recording_engine_service.h"
#include "appengine/tovik_app_engine.h"

#include "zelkor_core/app/archive_project.h"

#include "model/fixture.h"
#include "model/project_properties.h"
#include "model/space.h"
#include "model/trigger.h"

#include "archive/array_change_signal.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_change_signal.h"
#include "archive/object_ptr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace {

// Recorders in every free service slot below the runtime slots for the test's lifetime; the
// factories already registered stay and come back afterwards.
class ForwardingRecorders
{
public:
    ForwardingRecorders()
    {
        for (int member = 0; member < EngineServiceFactories::TriggerRuntime; ++member) {
            if (!EngineServiceFactories::isServiceMember(member))
                continue;
            EngineServiceFactories::Factory previous = EngineServiceFactories::get(member);
            if (previous)
                continue;
            m_replaced.push_back(member);
        }
        registerRecorders(log, m_replaced);
    }
    ~ForwardingRecorders()
    {
        for (int member : m_replaced)
            EngineServiceFactories::set(member, nullptr);
    }

    // The change calls logged since the last clear: "<member>:onArrayChange:<row>" and
    // "<member>:onObjectChange:<row>".
    std::vector<std::string> changes() const
    {
        std::vector<std::string> found;
        for (const std::string& entry : log)
            if (entry.find(":onArrayChange:") != std::string::npos ||
                entry.find(":onObjectChange:") != std::string::npos)
                found.push_back(entry);
        return found;
    }
    long count(const std::string& entry) const
    {
        const std::vector<std::string> found = changes();
        return long(std::count(found.begin(), found.end(), entry));
    }
    bool recorded(int member) const
    {
        return std::find(m_replaced.begin(), m_replaced.end(), member) != m_replaced.end();
    }

    EngineCallLog log;

private:
    std::vector<int> m_replaced;
};

class ChangeForwardingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        recorders = std::make_unique<ForwardingRecorders>();
        run = std::make_unique<AppRun>(QStringList());
        ASSERT_TRUE(run->waitForLaunch());
        ASSERT_TRUE(run->app->newProject());
        ASSERT_TRUE(run->app->engine()->hasActiveProject());
        dbId = run->app->project()->databaseId();
        recorders->log.clear();
    }
    void TearDown() override
    {
        run.reset();
        recorders.reset();
    }

    std::unique_ptr<ForwardingRecorders> recorders;
    std::unique_ptr<AppRun> run;
    int dbId = -1;
};

// Member numbers of the services the rows below reach.
constexpr int spaceModelMember = 24;
constexpr int fixturePropertyModelMember = 38;
constexpr int profilePropertyModelMember = 44;

TEST_F(ChangeForwardingTest, FiftyFixturesInOneCommitReachTheFixtureWatchOnce)
{
    ASSERT_TRUE(recorders->recorded(fixturePropertyModelMember));
    {
        Archive::EditTransaction transaction(dbId);
        for (int i = 0; i < 50; ++i) {
            Archive::ObjectId id = -1;
            Archive::addObject(getArrayIdForType<Fixture>(), id,
                               Archive::ObjectPtr<Fixture>::create(), dbId);
        }
        transaction.commit();
    }
    EXPECT_EQ(recorders->count("38:onArrayChange:13"), 1);
    // Only the fixture watch (row 13) took the commit.
    for (const std::string& entry : recorders->changes())
        EXPECT_EQ(entry.substr(entry.rfind(':') + 1), "13") << entry;
}

TEST_F(ChangeForwardingTest, AnArrayOutsideTheTableReachesNoService)
{
    {
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectId id = -1;
        Archive::addObject(16, id, Archive::ObjectPtr<Trigger>::create(), dbId);
        transaction.commit();
    }
    EXPECT_TRUE(recorders->changes().empty());
}

TEST_F(ChangeForwardingTest, RenamingTheProjectReachesTheProfileModelAfterTheCommit)
{
    ASSERT_TRUE(recorders->recorded(profilePropertyModelMember));
    {
        Archive::EditTransaction transaction(dbId);
        auto properties =
            Archive::ObjectPtr<ProjectProperties>::edit(ProjectProperties::singletonId, dbId);
        ASSERT_TRUE(properties);
        properties->setUserName(QStringLiteral("Foyer"));
        EXPECT_EQ(recorders->count("44:onObjectChange:4"), 0); // nothing before the commit
        transaction.commit();
    }
    EXPECT_EQ(recorders->count("44:onObjectChange:4"), 1);
}

TEST_F(ChangeForwardingTest, DeletingASpaceReachesTheSpaceModelInThatCommit)
{
    ASSERT_TRUE(recorders->recorded(spaceModelMember));
    Archive::ObjectId id = -1;
    {
        Archive::EditTransaction transaction(dbId);
        Archive::addObject(getArrayIdForType<Space>(), id, Archive::ObjectPtr<Space>::create(),
                           dbId);
        transaction.commit();
    }
    recorders->log.clear();
    {
        Archive::EditTransaction transaction(dbId);
        Archive::removeObject(getArrayIdForType<Space>(),
                              Archive::findCurrentObject(getArrayIdForType<Space>(), id, dbId),
                              dbId);
        transaction.commit();
    }
    EXPECT_EQ(recorders->count("24:onArrayChange:27"), 1);
}

// Each watch hands its change to the engine operation of its own row: an empty change given to
// the n-th record reaches the services under row n and no other. Rows 2, 9, 11, 18, 26 and 31
// go only to parts of the engine that are not services (features manager, playback engine,
// universe caches), and row 3 hands its services only a new address list, so no recorder sees
// those.
TEST_F(ChangeForwardingTest, EachRecordReachesTheOperationOfItsOwnRow)
{
    const QList<ZelkorApp::TransponderRegistration> records = run->app->transponderRegistrations();
    ASSERT_EQ(records.size(), 34);
    const std::set<int> silentRows = {2, 3, 9, 11, 18, 26, 31};
    for (int i = 0; i < records.size(); ++i) {
        const int row = i + 1;
        SCOPED_TRACE(row);
        const ZelkorApp::TransponderRegistration& record = records[i];
        recorders->log.clear();
        if (record.objectHandler) {
            Archive::ObjectChangeSignal signal;
            signal.dbId = dbId;
            signal.arrayId = record.arrayId;
            signal.objectId = record.objectId;
            record.objectHandler(signal);
        } else {
            ASSERT_TRUE(record.arrayHandler);
            record.arrayHandler(Archive::ArrayChangeSignal(
                dbId, record.arrayId, std::make_shared<Archive::ArrayObjectChanges>()));
        }
        const std::vector<std::string> changes = recorders->changes();
        for (const std::string& entry : changes)
            EXPECT_EQ(entry.substr(entry.rfind(':') + 1), std::to_string(row)) << entry;
        EXPECT_EQ(changes.empty(), silentRows.count(row) == 1);
    }
}

// A second call builds the same list again instead of adding to it.
TEST_F(ChangeForwardingTest, BuildingTheListAgainReplacesIt)
{
    run->app->initialiseTransponders();
    EXPECT_EQ(run->app->transponderRegistrations().size(), 34);
}

} // namespace

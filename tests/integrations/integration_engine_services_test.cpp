// What the subsystem registers with the application: member 95 makes a new interaction engine
// each time, and the space operations' door edits the endpoint library in the caller's edit.
#include "integrations/integration_engine.h"
#include "integrations/integration_engine_services.h"
#include "integrations/integration_service.h"

#include "appengine/engine_service_factories.h"

#include "operations/integration_services.h"

#include "model/integrations/integration_property_library.h"
#include "model/integrations/tessaro_integration.h"

#include "support/array_table_database.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <gtest/gtest.h>

namespace {

namespace Kind = TessaroIntegration;

class IntegrationEngineServicesTest : public ArrayTableDatabaseTest
{
protected:
    IntegrationEngineServicesTest() : ArrayTableDatabaseTest(arrays(), QStringLiteral("library")) {}

    static const Archive::ArrayDefinition* arrays()
    {
        static const Archive::ArrayDefinition definitions[] = {
            {0, 0xBFFFFFFFu, QStringLiteral("misc"), 23},
            {37, 0xBFFFFFFFu, QStringLiteral("usage_tracker"), 39},
            {45, 0xBFFFFFFFu, QStringLiteral("space"), 100},
            {-1, 0, QString(), 0}};
        return definitions;
    }

    void SetUp() override
    {
        ArrayTableDatabaseTest::SetUp();
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectId id = IntegrationPropertyLibrary::fixedId;
        Archive::addObject(37, id, Archive::ObjectPtr<IntegrationPropertyLibrary>::create(), dbId);
        transaction.commit();
        registerIntegrationEngineServices();
    }

    void TearDown() override
    {
        EngineServiceFactories::set(IntegrationService::member, {});
        PendaxOperations::SpaceIntegrationProperties::setInstance(nullptr);
        ArrayTableDatabaseTest::TearDown();
    }

    // Whether both lists of the committed library offer the space's two kinds.
    bool offered(std::uint32_t spaceId) const
    {
        const auto library = Archive::ConstObjectPtr<IntegrationPropertyLibrary>::find(
            IntegrationPropertyLibrary::fixedId);
        bool all = true;
        for (const std::int32_t list : {0, 1})
            for (const QUuid& kind : {Kind::ActiveScene, Kind::IntensityMaster})
                all = all && library->contains(list, {kind, 45, spaceId, 0});
        return all;
    }
};

TEST_F(IntegrationEngineServicesTest, MemberNinetyFiveMakesAnEngineEachTime)
{
    EXPECT_TRUE(EngineServiceFactories::get(95));
    IntegrationService service;
    std::unique_ptr<AbstractIntegrationEngine> first = service.takeIntegrationEngine();
    std::unique_ptr<AbstractIntegrationEngine> second = service.takeIntegrationEngine();
    EXPECT_NE(dynamic_cast<IntegrationEngine*>(first.get()), nullptr);
    EXPECT_NE(first, second);
}

TEST_F(IntegrationEngineServicesTest, ASpaceEntersAndLeavesTheLibraryWithTheEdit)
{
    auto* spaces = PendaxOperations::SpaceIntegrationProperties::instance();
    ASSERT_NE(spaces, nullptr);
    {
        Archive::EditTransaction transaction(dbId);
        spaces->addSpace(6);
        transaction.commit();
    }
    EXPECT_TRUE(offered(6));
    {
        // An edit that is not committed leaves the library as it was.
        Archive::EditTransaction transaction(dbId);
        spaces->removeSpace(6);
    }
    EXPECT_TRUE(offered(6));
    {
        Archive::EditTransaction transaction(dbId);
        spaces->removeSpace(6);
        transaction.commit();
    }
    EXPECT_FALSE(offered(6));
}

} // namespace

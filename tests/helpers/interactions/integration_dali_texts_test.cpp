// The provider and instance texts of DALI endpoints in an activated project: the controller's
// own interfaces and one carried by a remote device's second port.
#include "interactions_project_test.h"

#include "widgets/util/integration_description_texts.h"

#include "appengine/usage_records.h"
#include "appengine/usage_tracker.h"

#include "model/object_display_names.h"

namespace {

using namespace InteractionsTest;

class IntegrationDaliTextsTest : public InteractionsProjectTest
{
};

TEST_F(IntegrationDaliTextsTest, NameTheCarrierOfTheInterface)
{
    using namespace TessaroIntegration;
    {
        Archive::EditTransaction transaction(project->databaseId());
        UsageTracker::addDaliInterface(41, DaliInterfaceOwner{20, 6, 1});
        UsageTracker::addDaliInterface(42, DaliInterfaceOwner{19, 0, 0});
        transaction.commit();
    }
    const QString port = QStringLiteral("%1 Port %2").arg(remoteDeviceDisplayName(6)).arg(2);
    EXPECT_EQ(describeIntegrationPropertyProvider(DaliScene, 12, 41), port);
    EXPECT_EQ(describeIntegrationPropertyInstance({DaliScene, 12, 41, 3}, nullptr),
              port + " - DALI Group 3");
    EXPECT_EQ(describeIntegrationPropertyProvider(DaliScene, 12, 42), "Tessaro Control");
    EXPECT_EQ(describeIntegrationPropertyInstance({DaliLevelUp, 12, 42, 192}, nullptr),
              "Tessaro Control - Broadcast");
    EXPECT_EQ(describeIntegrationPropertyProvider(Emergency, 12, 41), "???");
    EXPECT_EQ(describeIntegrationPropertyInstance({Emergency, 12, 41, 0}, nullptr), "???");
}

} // namespace

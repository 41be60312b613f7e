// The remote-site configurator against the loopback test portal: which actions each connection
// shows, the step table row by row (steps that do not match the state are ignored), whole
// "Connect", "Login" and "Change Site" runs, the button masks, cancels that drop the working copy
// and late site lists, and a log-out that touches only the configurator's copy.
#include "helpers/cloud/cloud_connection_configurator.h"

#include "support/cloud_promise_wait.h"
#include "support/event_wait.h"
#include "support/remote_site_portal.h"
#include "support/settings_sandbox.h"

#include "cloud/online_cloud_provider_library.h"
#include "model/cloud_connection.h"
#include "models/cloud_site_model.h"

#include "zelkor_core/versioned_settings.h"

#include <QAction>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace ConfiguratorTesting {

using State = CloudConnectionConfigurator::State;

QJsonObject configuratorScenario()
{
    return QJsonDocument::fromJson(R"({
      "accounts": {"user@test": {"password": "pw-user-1", "id": "user-1"}},
      "sites": [{"id": "s1", "attributes": {"name": "Main"}},
                {"id": "s2", "attributes": {"name": "Annex"}}]
    })")
        .object();
}

class CloudConnectionConfiguratorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clearDefaultSettings();
        VersionedSettings::instance()->setValue(QStringLiteral("Cloud/DefaultPortalOrigin"),
                                                QStringLiteral("web.portal.test"));
        VersionedSettings::instance()->setValue(QStringLiteral("Cloud/DefaultApiDomain"),
                                                QStringLiteral("portal.test"));
        VersionedSettings::instance()->setValue(QStringLiteral("OnlineFixtureLibrary/BaseUrl"),
                                                QString());
        library = std::make_unique<OnlineCloudProviderLibrary>(work.path(), nullptr);
        configurator = std::make_unique<CloudConnectionConfigurator>(library.get());
    }
    void TearDown() override
    {
        configurator.reset();
        if (portal.ok())
            EXPECT_TRUE(portal.tunnel().refused().isEmpty());
    }

    static std::shared_ptr<const CloudConnection> stored(const QString& userId,
                                                         const QString& siteId)
    {
        return std::make_shared<CloudConnection>("web.portal.test", QStringLiteral("portal.test"),
                                                 userId, siteId, QString(), QByteArray());
    }
    void logIn()
    {
        const auto result =
            await(configurator->currentConnection()->login("user@test", "pw-user-1"), &context);
        ASSERT_EQ(result.value, Cloud::LoggedIn) << result.message.toStdString();
    }
    // The visible actions, in the order of the table.
    QStringList visibleActions() const
    {
        QStringList visible;
        for (QAction* action : {configurator->connectAction(), configurator->loginAction(),
                                configurator->logoutAction(), configurator->changePortalAction(),
                                configurator->changeSiteAction(), configurator->disconnectAction()})
            if (action->isVisible())
                visible << action->text();
        return visible;
    }
    int siteQueries() const
    {
        int count = 0;
        for (const QJsonObject& request : portal.requests())
            count += request.value("path").toString() == "/users/user-1/projects" ? 1 : 0;
        return count;
    }

    QTemporaryDir work;
    PortalCaTrust trust;
    RemoteSitePortal portal{configuratorScenario()};
    QObject context;
    std::unique_ptr<OnlineCloudProviderLibrary> library;
    std::unique_ptr<CloudConnectionConfigurator> configurator;
};

TEST_F(CloudConnectionConfiguratorTest, TheActionsFollowTheConnection)
{
    struct Case
    {
        std::shared_ptr<const CloudConnection> connection;
        QStringList visible;
    };
    const Case cases[] = {
        {nullptr, {"Connect to a Remote Site"}},
        {stored(QString(), QString()), {"Connect to a Remote Site"}},
        {stored(QString(), QStringLiteral("s1")),
         {"Login to Veloran Cloud", "Change Portal", "Disconnect from Remote Site"}},
        {stored(QStringLiteral("user-1"), QStringLiteral("s1")),
         {"Logout", "Change Portal", "Change Site", "Disconnect from Remote Site"}},
    };
    for (const Case& entry : cases) {
        configurator->setConnection(entry.connection);
        EXPECT_EQ(visibleActions(), entry.visible);
        ASSERT_NE(configurator->currentConnection(), nullptr);
        EXPECT_NE(configurator->currentConnection().get(), entry.connection.get());
    }
    EXPECT_EQ(configurator->portalName(), "Veloran Cloud");
    EXPECT_EQ(configurator->siteModel()->currentSite(), "s1");
}

TEST_F(CloudConnectionConfiguratorTest, AConnectRunWalksPortalLoginSitesAndSiteChoice)
{
    ASSERT_TRUE(portal.ok());
    const std::shared_ptr<const CloudConnection> project = stored(QString(), QString());
    configurator->setConnection(project);
    QList<int> seen;
    QObject::connect(configurator.get(), &CloudConnectionConfigurator::stateChanged, &context,
                     [&seen](State state) { seen << int(state); });
    EXPECT_EQ(configurator->portalPageButtons(), 0);
    configurator->connectAction()->trigger();
    EXPECT_EQ(configurator->state(), State::SelectPortal);
    EXPECT_EQ(configurator->portalPageButtons(), 10);
    EXPECT_EQ(configurator->loginPageButtons(), 10);
    EXPECT_EQ(configurator->sitePageButtons(), 12);
    // A step that is not the current one changes nothing.
    for (int step : {0, 2, 3, 4, 7})
        configurator->stepCompleted(step);
    EXPECT_EQ(configurator->state(), State::SelectPortal);

    EXPECT_TRUE(configurator->isKnownPortal("web.portal.test"));
    EXPECT_FALSE(configurator->isKnownPortal("web.portal.test "));
    configurator->selectPortal(QStringLiteral("web.portal.test"));
    EXPECT_EQ(configurator->state(), State::EnterCredentials);
    EXPECT_EQ(configurator->currentConnection()->apiDomain(), "portal.test");
    logIn();
    ASSERT_TRUE(eventsUntil([&] { return configurator->state() == State::SelectSite; }, 20000));
    EXPECT_EQ(configurator->siteModel()->rowCount(), 2);
    EXPECT_EQ(configurator->siteName("s2"), "Annex");
    configurator->selectSite(QStringLiteral("s2"));
    EXPECT_EQ(configurator->state(), State::Idle);
    EXPECT_EQ(configurator->goal(), CloudConnectionConfigurator::None);

    const std::shared_ptr<CloudConnection>& result = configurator->currentConnection();
    EXPECT_TRUE(result->isConnectedToSite());
    EXPECT_EQ(result->siteId(), "s2");
    EXPECT_EQ(result->siteName(), "Annex");
    EXPECT_TRUE(project->siteId().isEmpty());
    EXPECT_TRUE(project->userId().isEmpty());
    EXPECT_EQ(seen, (QList<int>{1, 2, 3, 4, 0}));
    EXPECT_EQ(visibleActions(), (QStringList{"Logout", "Change Portal", "Change Site",
                                             "Disconnect from Remote Site"}));
}

TEST_F(CloudConnectionConfiguratorTest, ALoginRunEndsWithoutASitePageAndChangeSiteAsksAgain)
{
    ASSERT_TRUE(portal.ok());
    configurator->setConnection(stored(QString(), QStringLiteral("s1")));
    configurator->loginAction()->trigger();
    EXPECT_EQ(configurator->state(), State::EnterCredentials);
    EXPECT_EQ(configurator->loginPageButtons(), 12);
    EXPECT_EQ(configurator->sitePageButtons(), 0);
    logIn();
    ASSERT_TRUE(eventsUntil([&] { return configurator->state() == State::Idle; }, 20000));
    EXPECT_EQ(configurator->siteModel()->rowCount(), 2);
    EXPECT_TRUE(configurator->currentConnection()->isConnectedToSite());
    EXPECT_EQ(configurator->currentConnection()->siteId(), "s1");

    configurator->changeSiteAction()->trigger();
    EXPECT_EQ(configurator->state(), State::GettingSites);
    EXPECT_EQ(configurator->portalPageButtons(), 0);
    EXPECT_EQ(configurator->loginPageButtons(), 0);
    ASSERT_TRUE(eventsUntil([&] { return configurator->state() == State::SelectSite; }, 20000));
    EXPECT_EQ(configurator->sitePageButtons(), 12);
    configurator->selectSite(QStringLiteral("s1"));
    EXPECT_EQ(configurator->state(), State::Idle);
    EXPECT_EQ(configurator->currentConnection()->siteName(), "Main");
}

TEST_F(CloudConnectionConfiguratorTest, CancelDropsTheWorkingCopyAndALateSiteList)
{
    ASSERT_TRUE(portal.ok());
    configurator->setConnection(stored(QString(), QStringLiteral("s1")));
    const CloudConnection* accepted = configurator->currentConnection().get();
    // Change Portal works on a copy: the accepted connection keeps its site.
    configurator->changePortalAction()->trigger();
    EXPECT_NE(configurator->currentConnection().get(), accepted);
    configurator->selectPortal(QStringLiteral("web.portal.test"));
    EXPECT_EQ(configurator->state(), State::EnterCredentials);
    logIn();
    ASSERT_TRUE(eventsUntil([&] { return configurator->state() == State::GettingSites; }, 20000));
    configurator->cancel();
    EXPECT_EQ(configurator->state(), State::Idle);
    EXPECT_EQ(configurator->currentConnection().get(), accepted);
    EXPECT_EQ(configurator->currentConnection()->siteId(), "s1");
    EXPECT_TRUE(configurator->currentConnection()->userId().isEmpty());
    eventsUntil([] { return false; }, 500);
    EXPECT_EQ(configurator->state(), State::Idle);
    EXPECT_EQ(configurator->siteModel()->rowCount(), 0);
}

TEST_F(CloudConnectionConfiguratorTest, LogoutAndDisconnectChangeOnlyTheConfiguratorsCopy)
{
    const std::shared_ptr<const CloudConnection> project =
        stored(QStringLiteral("user-1"), QStringLiteral("s1"));
    configurator->setConnection(project);
    configurator->logoutAction()->trigger();
    EXPECT_EQ(configurator->state(), State::Idle);
    EXPECT_TRUE(configurator->currentConnection()->userId().isEmpty());
    EXPECT_EQ(configurator->currentConnection()->siteId(), "s1");
    EXPECT_EQ(project->userId(), "user-1");
    configurator->disconnectAction()->trigger();
    EXPECT_TRUE(configurator->currentConnection()->siteId().isEmpty());
    EXPECT_TRUE(configurator->currentConnection()->originDomain().isEmpty());
    EXPECT_EQ(project->siteId(), "s1");
    EXPECT_EQ(visibleActions(), QStringList{"Connect to a Remote Site"});
}

TEST_F(CloudConnectionConfiguratorTest, EachStepRowAdvancesOnlyItsOwnStateAndGoal)
{
    ASSERT_TRUE(portal.ok());
    using Goal = CloudConnectionConfigurator::Goal;
    CloudConnectionConfigurator* c = nullptr;
    const auto unsited = [&] { c->setConnection(stored(QString(), QString())); };
    const auto sited = [&] { c->setConnection(stored(QString(), QStringLiteral("s1"))); };
    const auto loggedIn = [&] {
        c->setConnection(stored(QStringLiteral("user-1"), QStringLiteral("s1")));
    };
    const auto portalChosen = [&] {
        unsited();
        c->connectAction()->trigger();
    };
    const auto credentialsForConnect = [&] {
        portalChosen();
        c->selectPortal(QStringLiteral("web.portal.test"));
    };
    const auto credentialsForLogin = [&] {
        sited();
        c->loginAction()->trigger();
    };
    const auto sitesForConnect = [&] {
        credentialsForConnect();
        c->stepCompleted(2);
    };
    const auto sitesForLogin = [&] {
        credentialsForLogin();
        c->stepCompleted(2);
    };
    const auto sitesForChange = [&] {
        loggedIn();
        c->changeSiteAction()->trigger();
    };
    struct Row
    {
        const char* name;
        std::function<void()> reach;
        State before;
        int step;
        State after;
        Goal goalAfter;
    };
    const Row rows[] = {
        {"portal, connect", portalChosen, State::SelectPortal, 1, State::EnterCredentials,
         Goal::Connect},
        {"credentials, connect", credentialsForConnect, State::EnterCredentials, 2,
         State::GettingSites, Goal::Connect},
        {"credentials, login", credentialsForLogin, State::EnterCredentials, 2, State::GettingSites,
         Goal::Login},
        {"sites, connect", sitesForConnect, State::GettingSites, 3, State::SelectSite,
         Goal::Connect},
        {"sites, change site", sitesForChange, State::GettingSites, 3, State::SelectSite,
         Goal::ChangeSite},
        {"sites, login", sitesForLogin, State::GettingSites, 3, State::Idle, Goal::None},
        {"site, connect",
         [&] {
             sitesForConnect();
             c->stepCompleted(3);
         },
         State::SelectSite, 4, State::Idle, Goal::None},
        {"site, change site",
         [&] {
             sitesForChange();
             c->stepCompleted(3);
         },
         State::SelectSite, 4, State::Idle, Goal::None},
    };
    for (const Row& row : rows) {
        configurator = std::make_unique<CloudConnectionConfigurator>(library.get());
        c = configurator.get();
        row.reach();
        ASSERT_EQ(c->state(), row.before) << row.name;
        const Goal goal = c->goal();
        // Every other step is ignored.
        for (int step : {-1, 0, 1, 2, 3, 4, 5}) {
            if (step == row.step)
                continue;
            c->stepCompleted(step);
            EXPECT_EQ(c->state(), row.before) << row.name << " step " << step;
            EXPECT_EQ(c->goal(), goal) << row.name << " step " << step;
        }
        c->stepCompleted(row.step);
        EXPECT_EQ(c->state(), row.after) << row.name;
        EXPECT_EQ(c->goal(), row.goalAfter) << row.name;
    }
    // A site list still on its way when the sequence has moved on is dropped.
    eventsUntil([] { return false; }, 500);
    EXPECT_EQ(c->state(), State::Idle);
}

} // namespace ConfiguratorTesting

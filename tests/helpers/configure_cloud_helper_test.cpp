// "Configure Remote Site connection" on an activated engine with a real project and the loopback
// test portal: a whole "Connect to a Remote Site" run with clicks (portal, login with a
// two-factor code, site) committed as one undo step; Return that submits only what the login page
// can send (not a second login, not a partial code); Cancel on an inner page returning to the
// summary; the portal page's validity and stored domain; the login page's messages and stored
// user name; an unknown portal, and a stored API domain unlike its portal's, sending nothing on a
// guess; and an unchanged commit closing without a step.
#include "appengine/engine_project_test.h"

#include "helpers/cloud/cloud_connection_configurator.h"
#include "helpers/cloud/cloud_connection_helper_module.h"
#include "helpers/cloud/cloud_connection_pages.h"
#include "helpers/cloud/configure_cloud_helper.h"
#include "helpers/helper_login_widget.h"

#include "support/cloud_promise_wait.h"
#include "support/event_wait.h"
#include "support/remote_site_portal.h"

#include "cloud/online_cloud_provider_library.h"
#include "cloud/tovik_cloud_facade.h"
#include "commands/set_cloud_connection_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"
#include "models/cloud_site_model.h"
#include "network/node_controller_service.h"

#include "widgets/card_button.h"
#include "widgets/cloud_two_factor_authentication_widget.h"
#include "widgets/password_widget.h"

#include "appengine/engine_service_factories.h"

#include "model/cloud_connection.h"
#include "model/gui_feature.h"
#include "model/gui_features.h"
#include "model/project_cloud_connection.h"

#include "archive/const_object_ptr.h"
#include "archive/object_access.h"
#include "archive/object_transponder.h"

#include "zelkor_core/versioned_settings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace ConfigureCloudHelperTesting {
namespace {

const char totpSecret[] = "GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ";

QJsonObject helperScenario()
{
    QJsonObject scenario = QJsonDocument::fromJson(R"({
      "accounts": {"user@test": {"password": "pw-user-1", "id": "user-1"},
                   "twofa@test": {"password": "pw-twofa-2", "id": "user-2",
                                  "two_factor_status": "active"},
                   "setup@test": {"password": "pw-setup-3", "id": "user-3",
                                  "two_factor_status": "needs_setup"}},
      "sites": [{"id": "s1", "attributes": {"name": "Main"}},
                {"id": "s2", "attributes": {"name": "Annex"}}]
    })")
                               .object();
    QJsonObject accounts = scenario.value("accounts").toObject();
    QJsonObject account = accounts.value("twofa@test").toObject();
    account.insert("secret", totpSecret);
    accounts.insert("twofa@test", account);
    scenario.insert("accounts", accounts);
    return scenario;
}

// The node controllers' member without its start: nothing listens on the network.
class QuietNodeControllerService : public NodeControllerService
{
public:
    void attach(int step, const EngineProjectContext& context) override
    {
        if (step != 0)
            NodeControllerService::attach(step, context);
    }
    void detach(int step) override
    {
        if (step != 0)
            NodeControllerService::detach(step);
    }
};

class ConfigureCloudHelperTest : public EngineTest::EngineProjectTest
{
protected:
    void registerServices() override
    {
        VersionedSettings& settings = *VersionedSettings::instance();
        settings.setValue(QStringLiteral("Cloud/DefaultPortalOrigin"),
                          QStringLiteral("web.portal.test"));
        settings.setValue(QStringLiteral("Cloud/DefaultApiDomain"), QStringLiteral("portal.test"));
        registerUndoEngineServices();
        registerCloudEngineServices();
        EngineServiceFactories::set(NodeControllerService::member, [](TovikAppEngine&) {
            return std::unique_ptr<EngineService>(std::make_unique<QuietNodeControllerService>());
        });
    }
    void SetUp() override
    {
        EngineTest::EngineProjectTest::SetUp();
        {
            Archive::EditTransaction transaction(project->databaseId());
            Archive::editObject<GuiFeatures>(GuiFeatures::singletonId)
                ->setState(FeatureRemoteSiteIntegration, GuiFeatures::Enabled);
            transaction.commit();
        }
        activate();
        // As the application does, the engine follows the project's stored connection.
        watch = std::make_unique<Archive::ObjectTransponder>(37, ProjectCloudConnection::fixedId,
                                                             project->databaseId());
        watch->callback = [this](const Archive::ObjectChangeSignal& signal) {
            engine->onProjectCloudConnectionChanged(signal);
        };
    }
    void TearDown() override
    {
        if (helper && helper->isVisible())
            helper->reject();
        helper.reset();
        watch.reset();
        EngineTest::EngineProjectTest::TearDown();
    }
    static std::shared_ptr<const CloudConnection> stored()
    {
        const auto holder =
            Archive::ConstObjectPtr<ProjectCloudConnection>::find(ProjectCloudConnection::fixedId);
        return holder ? holder->connection() : nullptr;
    }
    void storeConnection(const QByteArray& origin, const QString& siteId, const QString& name,
                         const QString& apiDomain = QStringLiteral("portal.test"))
    {
        auto connection = std::make_shared<CloudConnection>();
        connection->setOriginDomain(origin);
        connection->setApiDomain(apiDomain);
        connection->setSite(siteId, name);
        auto command = std::make_unique<SetCloudConnectionCommand>(connection, *engine);
        ASSERT_TRUE(engineUndoManager(*engine)->push(command));
    }
    QUndoStack& stack() const { return engineUndoManager(*engine)->projectStack(); }

    void openHelper()
    {
        helper = std::make_unique<ConfigureCloudHelper>(*engine, nullptr);
        helper->resize(900, 800);
        helper->open();
        QApplication::processEvents();
        module = helper->module();
    }
    HelperPage* current() const { return helper->getCurrentPage(); }
    static QStringList labelTexts(const QWidget* page)
    {
        QStringList texts;
        for (const QLabel* label : page->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                texts << label->text();
        return texts;
    }
    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    void clickWhenEnabled(QPushButton* button)
    {
        ASSERT_TRUE(eventsUntil([&] { return button->isVisible() && button->isEnabled(); }, 20000));
        click(button);
    }
    // Types into the portal page and presses Next.
    void choosePortal(const QString& domain)
    {
        ASSERT_TRUE(eventsUntil([&] { return current() == module->portalPage(); }, 20000));
        QLineEdit* edit = module->portalPage()->domainEdit();
        edit->selectAll();
        QTest::keyClicks(edit, domain);
        clickWhenEnabled(helper->nextButton());
    }
    void typeCredentials(const QString& user, const QString& password)
    {
        ASSERT_TRUE(eventsUntil([&] { return current() == module->loginPage(); }, 20000));
        HelperLoginWidget* form = module->loginPage()->loginWidget();
        form->usernameEdit()->selectAll();
        // A very long name is pasted rather than typed key by key.
        if (user.size() > 100)
            form->usernameEdit()->insert(user);
        else
            QTest::keyClicks(form->usernameEdit(), user);
        QTest::keyClicks(form->passwordEdit()->widget(), password);
    }
    QString formMessage() const
    {
        return module->loginPage()->loginWidget()->messageLabel()->text();
    }
    int requestsTo(const QString& path) const
    {
        int count = 0;
        for (const QJsonObject& request : portal.requests())
            count += request.value("path").toString() == path ? 1 : 0;
        return count;
    }
    void checkSite(const QString& name)
    {
        ASSERT_TRUE(eventsUntil([&] { return current() == module->sitePage(); }, 20000));
        CloudSiteModel* sites = module->configurator().siteModel();
        QListView* view = module->sitePage()->view();
        for (int row = 0; row < sites->rowCount(); ++row) {
            const QModelIndex index = sites->index(row, 0);
            if (index.data().toString() == name)
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                                  view->visualRect(index).center());
        }
    }

    PortalCaTrust trust;
    RemoteSitePortal portal{helperScenario()};
    std::unique_ptr<Archive::ObjectTransponder> watch;
    std::unique_ptr<ConfigureCloudHelper> helper;
    CloudConnectionHelperModule* module = nullptr;
};

TEST_F(ConfigureCloudHelperTest, AConnectRunWithATwoFactorCodeCommitsOneUndoStep)
{
    ASSERT_TRUE(portal.ok());
    const int steps = stack().count();
    openHelper();
    EXPECT_EQ(helper->title(), QStringLiteral("Configure Remote Site connection"));
    ASSERT_EQ(current(), module->summaryPage());
    EXPECT_EQ(helper->finishButton()->text(), QStringLiteral("Commit"));
    ASSERT_TRUE(module->summaryPage()->connectCard()->isVisible());
    EXPECT_EQ(module->summaryPage()->connectCard()->text(),
              QStringLiteral("Connect to a Remote Site"));
    click(module->summaryPage()->connectCard());

    ASSERT_NO_FATAL_FAILURE(choosePortal(QStringLiteral("web.portal.test")));
    typeCredentials(QStringLiteral("twofa@test"), QStringLiteral("pw-twofa-2"));
    EXPECT_EQ(helper->nextButton()->text(), QStringLiteral("Login"));
    click(helper->nextButton());
    ASSERT_TRUE(eventsUntil(
        [&] { return module->loginPage()->pageState() == CloudLoginPage::Code; }, 20000));
    EXPECT_EQ(module->loginPage()->stack()->currentWidget(), module->loginPage()->codeWidget());
    const QStringList header = [&] {
        QStringList texts;
        for (const QLabel* label : module->loginPage()->findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty())
                texts << label->text();
        return texts;
    }();
    EXPECT_TRUE(header.contains(QStringLiteral("Login to Veloran Cloud")));
    EXPECT_TRUE(
        header.contains(QStringLiteral("Veloran Cloud requires two-factor authentication.")));
    EXPECT_EQ(VersionedSettings::instance()->value(CloudLoginPage::settingsKey()).toString(),
              QStringLiteral("twofa@test"));

    const QString code = oathtoolCode(QString::fromLatin1(totpSecret));
    ASSERT_EQ(code.size(), 6);
    // A wrong code: the portal's error under the field, which is emptied for another try.
    CloudTwoFactorAuthenticationWidget* codeWidget = module->loginPage()->codeWidget();
    QString wrong = code;
    wrong[5] = QLatin1Char(code[5] == QLatin1Char('0') ? '1' : '0');
    QTest::keyClicks(codeWidget->codeEdit(), wrong);
    clickWhenEnabled(helper->nextButton());
    ASSERT_TRUE(eventsUntil([&] { return codeWidget->errorLabel()->isVisible(); }, 20000));
    EXPECT_EQ(module->loginPage()->pageState(), CloudLoginPage::Code);
    EXPECT_FALSE(codeWidget->errorLabel()->text().isEmpty());
    EXPECT_TRUE(codeWidget->pin().isEmpty());
    EXPECT_FALSE(helper->nextButton()->isEnabled());
    QTest::keyClicks(codeWidget->codeEdit(), code);
    EXPECT_FALSE(codeWidget->errorLabel()->isVisible());
    clickWhenEnabled(helper->nextButton());

    ASSERT_NO_FATAL_FAILURE(checkSite(QStringLiteral("Annex")));
    EXPECT_EQ(helper->finishButton()->text(), QStringLiteral("Select Site"));
    EXPECT_TRUE(labelTexts(helper.get()).contains(QStringLiteral("Select a Site")))
        << labelTexts(helper.get()).join('|').toStdString();
    clickWhenEnabled(helper->finishButton());
    ASSERT_TRUE(eventsUntil([&] { return current() == module->summaryPage(); }, 20000));
    EXPECT_TRUE(module->summaryPage()->logoutCard()->isVisible());
    EXPECT_EQ(module->summaryPage()->changeSiteCard()->cardStyle().detail, QStringLiteral("Annex"));

    clickWhenEnabled(helper->finishButton());
    ASSERT_TRUE(eventsUntil([&] { return !helper->isVisible(); }, 20000));
    ASSERT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(stack().text(stack().count() - 1),
              QStringLiteral("Configure Remote Site connection"));
    ASSERT_NE(stored(), nullptr);
    EXPECT_EQ(stored()->siteId(), QStringLiteral("s2"));
    EXPECT_EQ(stored()->userId(), QStringLiteral("user-2"));
    EXPECT_EQ(stored()->originDomain(), QByteArray("web.portal.test"));
    auto* facade = engine->serviceAs<TovikCloudFacade>(TovikCloudFacade::member);
    EXPECT_TRUE(facade->isConnectedToSite());

    stack().undo();
    EXPECT_FALSE(facade->isConnectedToSite());
    stack().redo();
    EXPECT_TRUE(facade->isConnectedToSite());

    // No password or code in the settings file.
    VersionedSettings::instance()->settings().sync();
    QFile file(VersionedSettings::instance()->settings().fileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    EXPECT_FALSE(written.contains("pw-twofa-2"));
    EXPECT_FALSE(written.contains(code.toLatin1()));
    // Nor any login token the portal issued ("tok-<n>-<hex>").
    EXPECT_FALSE(written.contains("tok-"));
    EXPECT_GT(portal.logText().count(QStringLiteral("Bearer tok-")), 0);
}

TEST_F(ConfigureCloudHelperTest, ReturnSubmitsOnlyWhatThePageCanSend)
{
    ASSERT_TRUE(portal.ok());
    // The login answer takes a second, so that Return can be pressed while it is on its way.
    QJsonObject scenario = helperScenario();
    scenario.insert("overrides", QJsonArray{QJsonObject{
                                     {"method", "POST"}, {"path", "/authenticate"}, {"delay", 1}}});
    portal.setScenario(scenario);
    openHelper();
    click(module->summaryPage()->connectCard());
    ASSERT_NO_FATAL_FAILURE(choosePortal(QStringLiteral("web.portal.test")));
    typeCredentials(QStringLiteral("twofa@test"), QStringLiteral("pw-twofa-2"));
    CloudLoginPage* page = module->loginPage();
    QWidget* password = page->loginWidget()->passwordEdit()->widget();
    QTest::keyClick(password, Qt::Key_Return);
    ASSERT_EQ(page->pageState(), CloudLoginPage::LoggingIn);
    EXPECT_FALSE(page->isValid());
    EXPECT_FALSE(helper->nextButton()->isEnabled());
    // A second Return while the login is on its way neither starts another nor loses its answer.
    QTest::keyClick(password, Qt::Key_Return);
    EXPECT_EQ(page->pageState(), CloudLoginPage::LoggingIn);
    ASSERT_TRUE(eventsUntil([&] { return page->pageState() == CloudLoginPage::Code; }, 20000))
        << int(page->pageState());
    EXPECT_EQ(requestsTo(QStringLiteral("/authenticate")), 1);

    // Return on a partial code sends nothing; the whole code logs in.
    QLineEdit* code = page->codeWidget()->codeEdit();
    QTest::keyClicks(code, QStringLiteral("123"));
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(page->pageState(), CloudLoginPage::Code);
    eventsUntil([] { return false; }, 300);
    EXPECT_EQ(requestsTo(QStringLiteral("/two_factor_authenticate")), 0);
    code->clear();
    QTest::keyClicks(code, oathtoolCode(QString::fromLatin1(totpSecret)));
    QTest::keyClick(code, Qt::Key_Return);
    ASSERT_TRUE(eventsUntil([&] { return current() == module->sitePage(); }, 20000));
    EXPECT_EQ(requestsTo(QStringLiteral("/two_factor_authenticate")), 1);
}

TEST_F(ConfigureCloudHelperTest, CancelOnAnInnerPageReturnsToTheSummary)
{
    ASSERT_TRUE(portal.ok());
    openHelper();
    click(module->summaryPage()->connectCard());
    ASSERT_TRUE(eventsUntil([&] { return current() == module->portalPage(); }, 20000));
    QLineEdit* edit = module->portalPage()->domainEdit();
    const QStringList texts = labelTexts(module->portalPage());
    EXPECT_TRUE(texts.contains(QStringLiteral("Select a Portal"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Enter the domain name of the Portal")));
    // Only an exact known origin is valid.
    for (const char* typed : {"web.portal.test ", "WEB.portal.test", "portal.test", ""}) {
        edit->setText(QString::fromLatin1(typed));
        EXPECT_FALSE(module->portalPage()->isValid()) << typed;
        EXPECT_FALSE(helper->nextButton()->isEnabled()) << typed;
    }
    edit->setText(QStringLiteral("other.typed"));
    click(helper->cancelButton());
    ASSERT_TRUE(eventsUntil([&] { return current() == module->summaryPage(); }, 20000));
    EXPECT_TRUE(helper->isVisible());
    EXPECT_EQ(module->configurator().state(), CloudConnectionConfigurator::Idle);
    // The typed domain is stored on every leave, Cancel included.
    EXPECT_EQ(VersionedSettings::instance()->value(SelectCloudPortalPage::settingsKey()).toString(),
              QStringLiteral("other.typed"));

    // A second run up to the login page: Cancel there returns as well, with no request made.
    click(module->summaryPage()->connectCard());
    ASSERT_NO_FATAL_FAILURE(choosePortal(QStringLiteral("web.portal.test")));
    ASSERT_TRUE(eventsUntil([&] { return current() == module->loginPage(); }, 20000));
    click(helper->cancelButton());
    ASSERT_TRUE(eventsUntil([&] { return current() == module->summaryPage(); }, 20000));
    EXPECT_TRUE(module->connection()->originDomain().isEmpty());
    EXPECT_EQ(portal.requests().size(), 0);

    // Cancel on the summary closes the dialog without a step.
    const int steps = stack().count();
    click(helper->cancelButton());
    ASSERT_TRUE(eventsUntil([&] { return !helper->isVisible(); }, 20000));
    EXPECT_EQ(stack().count(), steps);
}

TEST_F(ConfigureCloudHelperTest, ASilentPortalFailsTheLoginAfterTheStallTimeOutAndCancelGivesItUp)
{
    ASSERT_TRUE(portal.ok());
    // The setting, read for each request.
    const QString setting = QStringLiteral("RemoteSite/StallTimeoutSeconds");
    struct SettingReset
    {
        QString key;
        ~SettingReset() { QSettings().remove(key); }
    } reset{setting};
    const QString path = QStringLiteral("/authenticate");
    struct Case
    {
        const char* name;
        int stallSeconds;
        bool cancel;
    };
    int silenced = 0;
    openHelper();
    for (const Case& entry :
         {Case{"silent portal", 1, false}, Case{"cancel while silent", 0, true}}) {
        // Without the setting the program's default (30 s) holds, far beyond the bounds below.
        if (entry.stallSeconds > 0)
            QSettings().setValue(setting, entry.stallSeconds);
        else
            QSettings().remove(setting);
        // Named by the case: the portal counts the uses of each override.
        portal.addOverride(QJsonObject{{"method", "POST"},
                                       {"path", path},
                                       {"silence", true},
                                       {"times", 1},
                                       {"case", entry.name}});
        ++silenced;
        ASSERT_TRUE(eventsUntil([&] { return current() == module->summaryPage(); }, 20000));
        click(module->summaryPage()->connectCard());
        ASSERT_NO_FATAL_FAILURE(choosePortal(QStringLiteral("web.portal.test")));
        typeCredentials(QStringLiteral("user@test"), QStringLiteral("pw-user-1"));
        CloudLoginPage* page = module->loginPage();
        QElapsedTimer clock;
        clock.start();
        click(helper->nextButton());
        ASSERT_EQ(page->pageState(), CloudLoginPage::LoggingIn) << entry.name;
        if (entry.cancel) {
            ASSERT_TRUE(eventsUntil([&] { return requestsTo(path) == silenced; }, 20000));
            const qint64 cancelled = clock.elapsed();
            click(helper->cancelButton());
            ASSERT_TRUE(eventsUntil([&] { return current() == module->summaryPage(); }, 20000));
            // The request is given up on the wire at once.
            ASSERT_TRUE(
                eventsUntil([&] { return portal.closedPaths().count(path) == silenced; }, 20000));
            EXPECT_LT(clock.elapsed() - cancelled, scaledTimeout(1000)) << entry.name;
        } else {
            ASSERT_TRUE(
                eventsUntil([&] { return page->pageState() != CloudLoginPage::LoggingIn; }, 20000));
            EXPECT_GE(clock.elapsed(), 500) << entry.name;
            EXPECT_LT(clock.elapsed(), 1000 + scaledTimeout(1000)) << entry.name;
            EXPECT_EQ(page->pageState(), CloudLoginPage::Credentials) << entry.name;
            EXPECT_EQ(formMessage(), QStringLiteral("No answer from portal.test")) << entry.name;
            EXPECT_TRUE(
                eventsUntil([&] { return portal.closedPaths().count(path) == silenced; }, 20000));
            click(helper->cancelButton());
        }
        EXPECT_EQ(requestsTo(QStringLiteral("/users/current")), 0) << entry.name;
    }
}

TEST_F(ConfigureCloudHelperTest, LoginMessagesAndTheRememberedUserName)
{
    ASSERT_TRUE(portal.ok());
    struct Case
    {
        QString user;
        const char* password;
        const char* message;
        CloudLoginPage::LoginPageState state;
        const char* remembered;
    };
    const Case cases[] = {
        {QStringLiteral("user@test"), "wrong", nullptr, CloudLoginPage::Credentials, ""},
        {QStringLiteral("setup@test"), "pw-setup-3",
         "This account requires two factor authentication. Please set this up on the Remote "
         "Site then try to login again.",
         CloudLoginPage::Inactive, ""},
        // A user name of 10,000 characters is refused by the portal like any unknown one.
        {QString(10000, QLatin1Char('u')), "pw-user-1", nullptr, CloudLoginPage::Credentials, ""},
    };
    openHelper();
    for (const Case& entry : cases) {
        VersionedSettings::instance()->remove(CloudLoginPage::settingsKey(), true);
        if (current() != module->summaryPage())
            click(helper->cancelButton());
        ASSERT_TRUE(eventsUntil([&] { return current() == module->summaryPage(); }, 20000));
        click(module->summaryPage()->connectCard());
        ASSERT_NO_FATAL_FAILURE(choosePortal(QStringLiteral("web.portal.test")));
        typeCredentials(entry.user, QString::fromLatin1(entry.password));
        click(helper->nextButton());
        ASSERT_TRUE(eventsUntil(
            [&] {
                const auto state = module->loginPage()->pageState();
                return state != CloudLoginPage::LoggingIn;
            },
            20000));
        EXPECT_EQ(module->loginPage()->pageState(), entry.state)
            << entry.user.left(20).toStdString();
        if (entry.message)
            EXPECT_EQ(formMessage(), QString::fromUtf8(entry.message));
        else
            EXPECT_FALSE(formMessage().isEmpty());
        EXPECT_EQ(VersionedSettings::instance()->value(CloudLoginPage::settingsKey()).toString(),
                  QString::fromLatin1(entry.remembered))
            << entry.user.left(20).toStdString();
    }
}

TEST_F(ConfigureCloudHelperTest, AnUnknownPortalSendsNothing)
{
    ASSERT_TRUE(portal.ok());
    storeConnection("unknown.portal.test", QStringLiteral("s1"), QStringLiteral("Main"));
    openHelper();
    ConfigureCloudConnectionPage* summary = module->summaryPage();
    ASSERT_TRUE(summary->loginCard()->isVisible());
    EXPECT_FALSE(summary->connectCard()->isVisible());
    click(summary->loginCard());
    typeCredentials(QStringLiteral("user@test"), QStringLiteral("pw-user-1"));
    // With goal Login the page finishes.
    clickWhenEnabled(helper->finishButton());
    QApplication::processEvents();
    EXPECT_EQ(formMessage(),
              QStringLiteral("The portal unknown.portal.test is not known. Use Change Portal to "
                             "choose a portal."));
    EXPECT_TRUE(helper->isVisible());
    EXPECT_EQ(current(), module->loginPage());
    EXPECT_EQ(portal.requests().size(), 0);
}

TEST_F(ConfigureCloudHelperTest, AStoredApiDomainUnlikeItsPortalsIsNotUsed)
{
    ASSERT_TRUE(portal.ok());
    storeConnection("web.portal.test", QStringLiteral("s1"), QStringLiteral("Main"),
                    QStringLiteral("api.elsewhere.test"));
    openHelper();
    click(module->summaryPage()->loginCard());
    typeCredentials(QStringLiteral("user@test"), QStringLiteral("pw-user-1"));
    clickWhenEnabled(helper->finishButton());
    // The login goes to the portal's own API domain and the dialog returns to the summary.
    ASSERT_TRUE(eventsUntil([&] { return current() == module->summaryPage(); }, 20000));
    EXPECT_EQ(requestsTo(QStringLiteral("/authenticate")), 1);
    EXPECT_EQ(module->connection()->apiDomain(), QStringLiteral("portal.test"));
    EXPECT_TRUE(module->connection()->isConnectedToSite());
    EXPECT_TRUE(portal.tunnel().refused().isEmpty());
}

TEST_F(ConfigureCloudHelperTest, AnUnchangedCommitClosesWithoutAStep)
{
    storeConnection("web.portal.test", QStringLiteral("s1"), QStringLiteral("Main"));
    const int steps = stack().count();
    openHelper();
    EXPECT_EQ(module->summaryPage()->changePortalCard()->cardStyle().detail,
              QStringLiteral("Veloran Cloud"));
    clickWhenEnabled(helper->finishButton());
    ASSERT_TRUE(eventsUntil([&] { return !helper->isVisible(); }, 20000));
    EXPECT_EQ(stack().count(), steps);

    // Disconnect acts on the dialog's copy only until the commit.
    openHelper();
    click(module->summaryPage()->disconnectCard());
    EXPECT_EQ(stored()->siteId(), QStringLiteral("s1"));
    EXPECT_TRUE(module->summaryPage()->connectCard()->isVisible());
    clickWhenEnabled(helper->finishButton());
    ASSERT_TRUE(eventsUntil([&] { return !helper->isVisible(); }, 20000));
    EXPECT_EQ(stack().count(), steps + 1);
    EXPECT_TRUE(stored() == nullptr || stored()->siteId().isEmpty());
}

} // namespace
} // namespace ConfigureCloudHelperTesting

// The remote site in the program as main builds it, with the loopback test portal behind
// "portal.test" (the test CA trusted for this run only) made the default portal by the settings,
// as a person tries it: the main menu's "Configure remote site..." clicked, the portal typed, the
// credentials typed, the code from oathtool entered, a site checked and "Commit" pressed; the
// action's icon turns connected and the controller panel's "Add to Remote Site..." becomes
// usable. Against the simulated controller program in a network namespace of its own, that
// controller, assigned to the project, is then added to the site with the panel's button. A
// site's own controllers, known only through the portal, are offered by "Change controller...",
// the panel says the chosen one is connected to the site, and "Upload project..." stores the
// project in the site's storage (moto) and asks the portal to hand it to the controller.
#include "assign_controller_road.h"
#include "program_road.h"

#include "protocols/network_namespace.h"
#include "protocols/network_scope_guard.h"

#include "support/cloud_promise_wait.h"
#include "support/helper_overlays.h"
#include "support/project_data_files.h"
#include "support/remote_site_portal.h"
#include "support/s3_test_peers.h"

#include "helpers/assign_controller_helper.h"
#include "helpers/assign_controller_helper_page.h"
#include "helpers/cloud/add_to_cloud_site_helper.h"
#include "helpers/cloud/cloud_connection_configurator.h"
#include "helpers/cloud/cloud_connection_helper_module.h"
#include "helpers/cloud/cloud_connection_pages.h"
#include "helpers/cloud/configure_cloud_helper.h"
#include "helpers/helper_login_widget.h"
#include "helpers/upload_project_finish_page.h"
#include "helpers/upload_project_helper.h"

#include "property_models/controller_property_model.h"
#include "property_models/model_helper_runners.h"
#include "property_models/panels/controller_property_widget.h"
#include "property_models/property_model_engine_services.h"

#include "models/cloud_site_model.h"
#include "widgets/card_button.h"
#include "widgets/cloud_two_factor_authentication_widget.h"
#include "widgets/password_widget.h"
#include "widgets/tovik_gui.h"
#include "zelkor_widgets/zelkor_tool_button.h"

#include "network/node_controller.h"
#include "network/node_controller_service.h"

#include "appengine/cloud_facade_access.h"
#include "appengine/selection_engine_services.h"
#include "appengine/theme_icon_hook.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"

#include "model/cloud_connection.h"
#include "model/controller.h"

#include "archive/const_object_ptr.h"
#include "archive/database.h"
#include "project/data_file_header.h"

#include "zelkor_core/app/zelkor_app.h"
#include "zelkor_core/versioned_settings.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace RemoteSiteRoadTesting {

using namespace EndToEnd;

const char totpSecret[] = "GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ";
const QString roadSerial = QStringLiteral("5832");

QJsonObject roadScenario()
{
    QJsonObject scenario = QJsonDocument::fromJson(R"({
      "accounts": {"person@test": {"password": "pw-person-7", "id": "user-7",
                                   "two_factor_status": "active"}},
      "sites": [{"id": "s1", "attributes": {"name": "Main"}},
                {"id": "s2", "attributes": {"name": "Annex"}}],
      "devices": {"s1": [], "s2": []},
      "device_keys": {"deviceToken": "road-token", "cognitoUsername": "road-user",
                      "cognitoPassword": "road-pass", "userPoolId": "road-pool"}
    })")
                               .object();
    QJsonObject accounts = scenario.value("accounts").toObject();
    QJsonObject account = accounts.value("person@test").toObject();
    account.insert("secret", totpSecret);
    accounts.insert("person@test", account);
    scenario.insert("accounts", accounts);
    return scenario;
}

// The settings of the run make the test portal the default portal, before the program starts.
class DefaultPortalSettings
{
public:
    DefaultPortalSettings()
    {
        VersionedSettings& settings = *VersionedSettings::instance();
        settings.setValue(QStringLiteral("Cloud/DefaultPortalOrigin"),
                          QStringLiteral("web.portal.test"));
        settings.setValue(QStringLiteral("Cloud/DefaultApiDomain"), QStringLiteral("portal.test"));
    }
    ~DefaultPortalSettings()
    {
        VersionedSettings& settings = *VersionedSettings::instance();
        settings.remove(QStringLiteral("Cloud/DefaultPortalOrigin"), true);
        settings.remove(QStringLiteral("Cloud/DefaultApiDomain"), true);
    }
};

void clickButton(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
}

bool usable(const QAbstractButton* button)
{
    return button && button->isVisible() && button->isEnabled();
}

// Whether the action shows the theme's icon of that name.
bool showsIcon(const QAction* action, const QString& name)
{
    const QImage shown = action->icon().pixmap(32, 32).toImage();
    const QImage wanted = ThemeIconHook::icon(name).pixmap(32, 32).toImage();
    return !wanted.isNull() && shown == wanted;
}

// Plays the person in "Configure Remote Site connection": "Connect to a Remote Site", the
// portal typed, the credentials typed, the oathtool code typed, the site checked with a click,
// "Select Site", then "Commit". One step per tick, each only once its page shows.
class ConfigureDialogPerson
{
public:
    explicit ConfigureDialogPerson(const QString& site) : m_site(site)
    {
        m_timer.setInterval(50);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { step(); });
        m_timer.start();
    }

    QString title;
    QStringList steps;
    bool committed = false;

private:
    void step()
    {
        ConfigureCloudHelper* helper = shownWidget<ConfigureCloudHelper>();
        if (!helper)
            return;
        title = helper->title();
        CloudConnectionHelperModule* module = helper->module();
        HelperPage* page = helper->getCurrentPage();
        if (page == module->summaryPage()) {
            if (!m_siteChosen && usable(module->summaryPage()->connectCard())) {
                note("connect");
                clickButton(module->summaryPage()->connectCard());
            } else if (m_siteChosen && usable(helper->finishButton()) &&
                       helper->finishButton()->text() == QStringLiteral("Commit")) {
                note("commit");
                committed = true;
                clickButton(helper->finishButton());
            }
        } else if (page == module->portalPage()) {
            QLineEdit* edit = module->portalPage()->domainEdit();
            if (edit->text() != QStringLiteral("web.portal.test")) {
                note("portal");
                edit->setFocus();
                edit->selectAll();
                QTest::keyClicks(edit, QStringLiteral("web.portal.test"));
            } else if (usable(helper->nextButton())) {
                clickButton(helper->nextButton());
            }
        } else if (page == module->loginPage()) {
            CloudLoginPage* login = module->loginPage();
            if (login->pageState() == CloudLoginPage::Credentials && !m_typedCredentials) {
                note("credentials");
                m_typedCredentials = true;
                HelperLoginWidget* form = login->loginWidget();
                form->usernameEdit()->selectAll();
                QTest::keyClicks(form->usernameEdit(), QStringLiteral("person@test"));
                QTest::keyClicks(form->passwordEdit()->widget(), QStringLiteral("pw-person-7"));
                clickButton(helper->nextButton());
            } else if (login->pageState() == CloudLoginPage::Code && !m_typedCode) {
                note("code");
                m_typedCode = true;
                QTest::keyClicks(login->codeWidget()->codeEdit(),
                                 oathtoolCode(QString::fromLatin1(totpSecret)));
            } else if (login->pageState() == CloudLoginPage::Code && usable(helper->nextButton())) {
                clickButton(helper->nextButton());
            }
        } else if (page == module->sitePage()) {
            CloudSiteModel* sites = module->configurator().siteModel();
            QListView* view = module->sitePage()->view();
            if (!m_siteClicked) {
                for (int row = 0; row < sites->rowCount(); ++row) {
                    const QModelIndex index = sites->index(row, 0);
                    if (index.data().toString() != m_site)
                        continue;
                    note("site");
                    m_siteClicked = true;
                    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                                      view->visualRect(index).center());
                }
            } else if (usable(helper->finishButton()) &&
                       helper->finishButton()->text() == QStringLiteral("Select Site")) {
                m_siteChosen = true;
                clickButton(helper->finishButton());
            }
        }
    }
    void note(const char* name) { steps << QString::fromLatin1(name); }

    QString m_site;
    QTimer m_timer;
    bool m_typedCredentials = false;
    bool m_typedCode = false;
    bool m_siteClicked = false;
    bool m_siteChosen = false;
};

// The main menu's "Configure remote site..." clicked where it shows; the person answers the
// dialog. Whether the dialog was committed and closed.
::testing::AssertionResult connectThroughTheMainMenu(TovikGui& window, const QString& site)
{
    auto* menuButton = window.findChild<QToolButton*>(QStringLiteral("mainMenuToolButton"));
    if (!menuButton)
        return ::testing::AssertionFailure() << "no main menu button";
    MenuEntryClicker entry(QStringLiteral("Configure remote site..."));
    ConfigureDialogPerson person(site);
    GiveUpAfter<ConfigureCloudHelper> giveUp(90000);
    QTest::mouseClick(menuButton, Qt::LeftButton);
    const bool closed = AppRun::waitUntil(
        [&] { return entry.clicked() && !shownWidget<ConfigureCloudHelper>() && person.committed; },
        90000);
    entry.stop();
    giveUp.stop();
    if (!closed || person.title != QStringLiteral("Configure Remote Site connection"))
        return ::testing::AssertionFailure()
               << "menu entry clicked " << entry.clicked() << ", dialog \""
               << person.title.toStdString() << "\", steps "
               << person.steps.join(' ').toStdString();
    return ::testing::AssertionSuccess();
}

// The main menu's "Configure remote site..." clicked, "Logout" on its summary page, then
// "Commit". Whether the dialog was committed and closed.
::testing::AssertionResult logoutThroughTheMainMenu(TovikGui& window)
{
    auto* menuButton = window.findChild<QToolButton*>(QStringLiteral("mainMenuToolButton"));
    if (!menuButton)
        return ::testing::AssertionFailure() << "no main menu button";
    MenuEntryClicker entry(QStringLiteral("Configure remote site..."));
    bool loggedOut = false;
    bool committed = false;
    QTimer person;
    person.setInterval(50);
    QObject::connect(&person, &QTimer::timeout, [&] {
        ConfigureCloudHelper* helper = shownWidget<ConfigureCloudHelper>();
        if (!helper || helper->getCurrentPage() != helper->module()->summaryPage())
            return;
        CardButton* logout = helper->module()->summaryPage()->logoutCard();
        if (!loggedOut && usable(logout)) {
            loggedOut = true;
            clickButton(logout);
        } else if (loggedOut && !committed && usable(helper->finishButton()) &&
                   helper->finishButton()->text() == QStringLiteral("Commit")) {
            committed = true;
            clickButton(helper->finishButton());
        }
    });
    person.start();
    GiveUpAfter<ConfigureCloudHelper> giveUp(60000);
    QTest::mouseClick(menuButton, Qt::LeftButton);
    const bool closed = AppRun::waitUntil(
        [&] { return entry.clicked() && committed && !shownWidget<ConfigureCloudHelper>(); },
        60000);
    entry.stop();
    giveUp.stop();
    if (!closed)
        return ::testing::AssertionFailure()
               << "menu entry clicked " << entry.clicked() << ", logged out " << loggedOut
               << ", committed " << committed;
    return ::testing::AssertionSuccess();
}

// The controller panel on the Network tab, once visible.
ControllerPropertyWidget* controllerPanel(TovikGui& window, TovikAppEngine& engine)
{
    clickContextTab(window, QStringLiteral("Network"));
    engineSelectionManager(engine)->selectController(0, SelectionManager::ClearAndSelect);
    settle();
    ControllerPropertyWidget* panel = nullptr;
    AppRun::waitUntil(
        [&] {
            for (auto* widget : window.findChildren<ControllerPropertyWidget*>())
                if (widget->isVisible())
                    panel = widget;
            return panel != nullptr;
        },
        20000);
    return panel;
}

TEST(RemoteSiteRoad, AProjectIsConnectedToASiteFromTheMainMenu)
{
    const DefaultPortalSettings portalSettings;
    AppRun run({}, AppRun::EditsMarkModified);
    ASSERT_TRUE(run.waitForLaunch());
    // The portal and its tunnel are the application's own objects' peers: made once it exists.
    RemoteSitePortal portal(roadScenario());
    ASSERT_TRUE(portal.ok()) << "the loopback test portal did not start";
    ASSERT_TRUE(run.app->newProject());
    ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(run); }));
    ProgramRoad road(run);
    TovikAppEngine& engine = road.engine();
    endWalkthrough(engine);
    TovikGui& window = *run.app->mainWindow();
    window.resize(1280, 800);

    // A new project starts on the default portal, not logged in.
    CloudFacadeAccess* cloud = CloudFacadeAccess::of(engine);
    ASSERT_NE(cloud, nullptr);
    ASSERT_NE(cloud->connection(), nullptr);
    EXPECT_EQ(cloud->connection()->originDomain(), QByteArray("web.portal.test"));
    QAction* configure = cloud->configureAction();
    ASSERT_NE(configure, nullptr);
    EXPECT_FALSE(showsIcon(configure, QStringLiteral("cloud_connected")));

    // Before the connection the panel's button is there but not usable, and its tip is its own.
    ControllerPropertyModel* model = engineControllerPropertyModel(engine);
    ASSERT_NE(model, nullptr);
    QAction* add = model->action(ControllerPropertyModel::AddToRemoteSite);
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->text(), QStringLiteral("Add to Remote Site..."));
    EXPECT_NE(add->toolTip(), ModelHelperRunners::unavailableText());
    EXPECT_FALSE(add->isEnabled());

    QUndoStack& stack = road.undo().projectStack();
    const int before = stack.count();
    ASSERT_TRUE(connectThroughTheMainMenu(window, QStringLiteral("Annex")));
    ASSERT_EQ(stack.count(), before + 1);
    EXPECT_EQ(stack.undoText(), QStringLiteral("Configure Remote Site connection"));
    EXPECT_TRUE(cloud->hasProjectSite());
    EXPECT_EQ(cloud->connection()->siteId(), QStringLiteral("s2"));
    EXPECT_EQ(cloud->remoteSiteName(cloud->connection()->siteId()), QStringLiteral("Annex"));
    EXPECT_TRUE(showsIcon(configure, QStringLiteral("cloud_connected")));
    EXPECT_TRUE(AppRun::waitUntil([&] { return add->isEnabled(); }, 20000));
    EXPECT_NE(add->toolTip(), ModelHelperRunners::unavailableText());

    // Undo takes the project off the site again.
    stack.undo();
    EXPECT_FALSE(cloud->hasProjectSite());
    EXPECT_FALSE(showsIcon(configure, QStringLiteral("cloud_connected")));
    EXPECT_TRUE(AppRun::waitUntil([&] { return !add->isEnabled(); }, 20000));
}

// The main menu's entry, as the landing page and the project page both show that menu.
QAction* mainMenuEntry(TovikGui& window, const QString& text)
{
    if (auto* menu = window.findChild<QMenu*>(QStringLiteral("mainMenu")))
        for (QAction* action : menu->actions())
            if (action->text() == text)
                return action;
    return nullptr;
}

bool offered(const QAction* action)
{
    return action && action->isVisible() && action->isEnabled();
}

// Whether the bytes hold the text, as Latin-1 or as the UTF-16 (either byte order) that the
// project's records write texts in.
bool holdsText(const QByteArray& bytes, const QString& text)
{
    QByteArray little, big;
    for (const QChar c : text) {
        little.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
        big.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
    }
    return bytes.contains(text.toLatin1()) || bytes.contains(little) || bytes.contains(big);
}

// What a login leaves behind that must never reach a file: the portal's tokens ("tok-<n>-<hex>")
// and the password.
bool holdsLogin(const QByteArray& bytes)
{
    return holdsText(bytes, QStringLiteral("tok-")) ||
           holdsText(bytes, QStringLiteral("pw-person-7"));
}

// A project linked to a site through the main menu while logged in, saved and closed, then
// opened again in a new run: the portal, its API domain and the site come back from the file
// the program wrote, the login does not (the project asks for it again and sends the portal
// nothing), and neither the file nor the settings hold a token or the password.
TEST(RemoteSiteRoad, ASavedSiteLinkComesBackOnReopenWithoutTheLogin)
{
    const DefaultPortalSettings portalSettings;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("linked.tsproj"));
    {
        AppRun run({}, AppRun::EditsMarkModified);
        ASSERT_TRUE(run.waitForLaunch());
        RemoteSitePortal portal(roadScenario());
        ASSERT_TRUE(portal.ok()) << "the loopback test portal did not start";
        ASSERT_TRUE(run.app->newProject());
        ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(run); }));
        ProgramRoad road(run);
        endWalkthrough(road.engine());
        TovikGui& window = *run.app->mainWindow();
        window.resize(1280, 800);
        ASSERT_TRUE(connectThroughTheMainMenu(window, QStringLiteral("Main")));
        CloudFacadeAccess* cloud = CloudFacadeAccess::of(road.engine());
        ASSERT_NE(cloud, nullptr);
        ASSERT_TRUE(cloud->connection() && cloud->connection()->isConnectedToSite());
        ASSERT_GT(portal.logText().count(QStringLiteral("Bearer tok-")), 0)
            << "the login's token is in use";
        run.ui->savePath = path;
        ASSERT_TRUE(run.app->saveProject());
        ASSERT_TRUE(run.app->closeCurrentProject());
    }
    const ProjectDataFiles files = projectDataFiles(path);
    ASSERT_FALSE(files.empty()) << "the saved file is a project file";
    bool linked = false;
    for (const auto& [name, bytes] : files) {
        EXPECT_FALSE(holdsLogin(bytes)) << name.toStdString();
        linked = linked || holdsText(bytes, QStringLiteral("web.portal.test"));
    }
    EXPECT_TRUE(linked) << "the portal is saved with the project";
    VersionedSettings::instance()->settings().sync();
    QFile settingsFile(VersionedSettings::instance()->settings().fileName());
    ASSERT_TRUE(settingsFile.open(QIODevice::ReadOnly));
    EXPECT_FALSE(holdsLogin(settingsFile.readAll()));

    AppRun reopened({path}, AppRun::EditsMarkModified);
    ASSERT_TRUE(reopened.waitForLaunch());
    RemoteSitePortal portal(roadScenario());
    ASSERT_TRUE(portal.ok()) << "the loopback test portal did not start";
    ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(reopened); }));
    ProgramRoad road(reopened);
    endWalkthrough(road.engine());
    TovikGui& window = *reopened.app->mainWindow();
    window.resize(1280, 800);
    CloudFacadeAccess* cloud = CloudFacadeAccess::of(road.engine());
    ASSERT_NE(cloud, nullptr);
    const std::shared_ptr<CloudConnection> connection = cloud->connection();
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(connection->originDomain(), QByteArray("web.portal.test"));
    EXPECT_EQ(connection->apiDomain(), QStringLiteral("portal.test"));
    EXPECT_EQ(connection->siteId(), QStringLiteral("s1"));
    EXPECT_FALSE(connection->isConnected());
    EXPECT_TRUE(showsIcon(cloud->configureAction(), QStringLiteral("cloud_not_authenticated")));

    // The dialog offers the login to the saved portal, not a new connection; it runs modally
    // inside the menu's click, so what it shows is read and Cancel pressed from a timer.
    auto* menuButton = window.findChild<QToolButton*>(QStringLiteral("mainMenuToolButton"));
    ASSERT_NE(menuButton, nullptr);
    MenuEntryClicker entry(QStringLiteral("Configure remote site..."));
    GiveUpAfter<ConfigureCloudHelper> giveUp(60000);
    QStringList cards;
    QTimer reader;
    reader.setInterval(50);
    QObject::connect(&reader, &QTimer::timeout, [&] {
        ConfigureCloudHelper* helper = shownWidget<ConfigureCloudHelper>();
        if (!helper || !cards.isEmpty() ||
            helper->getCurrentPage() != helper->module()->summaryPage())
            return;
        ConfigureCloudConnectionPage* summary = helper->module()->summaryPage();
        for (CardButton* card :
             {summary->connectCard(), summary->loginCard(), summary->logoutCard(),
              summary->changePortalCard(), summary->changeSiteCard(), summary->disconnectCard()})
            if (usable(card))
                cards << card->text();
        clickButton(helper->cancelButton());
    });
    reader.start();
    QTest::mouseClick(menuButton, Qt::LeftButton);
    ASSERT_TRUE(AppRun::waitUntil(
        [&] { return entry.clicked() && !cards.isEmpty() && !shownWidget<ConfigureCloudHelper>(); },
        60000));
    reader.stop();
    entry.stop();
    giveUp.stop();
    EXPECT_EQ(cards.join(QStringLiteral(" | ")).toStdString(),
              "Login to Veloran Cloud | Change Portal | Disconnect from Remote Site");
    settle();
    EXPECT_EQ(portal.logText().count(QStringLiteral("Authorization")), 0)
        << "nothing is sent to the portal as a logged-in user";
}

// The landing page's main menu holds no remote-site entry to click, before the first project
// and after one is closed (there is no project to configure); an open project offers it.
TEST(RemoteSiteRoad, TheMainMenuOffersTheRemoteSiteOnlyWhileAProjectIsOpen)
{
    AppRun run({}, AppRun::EditsMarkModified);
    ASSERT_TRUE(run.waitForLaunch());
    TovikGui& window = *run.app->mainWindow();
    const QString entry = QStringLiteral("Configure remote site...");
    ASSERT_NE(mainMenuEntry(window, entry), nullptr);
    EXPECT_FALSE(offered(mainMenuEntry(window, entry))) << "before any project";

    ASSERT_TRUE(run.app->newProject());
    ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(run); }));
    ProgramRoad road(run);
    endWalkthrough(road.engine());
    EXPECT_TRUE(offered(mainMenuEntry(window, entry))) << "with the project open";

    run.app->setProjectModified(false);
    ZelkorApp::action(ZelkorApp::CloseAction)->trigger();
    ASSERT_TRUE(AppRun::waitUntil([&] { return !run.hasOpenProject(); }));
    settle();
    EXPECT_FALSE(offered(mainMenuEntry(window, entry))) << "after the project was closed";
}

TEST(RemoteSiteRoad, TheProjectsControllerIsAddedToTheSiteFromTheControllerPanel)
{
    NamespacePair network;
    if (!network.isReady())
        GTEST_SKIP() << network.reason().toStdString();
    const WholeNetworkScope scope;
    const DefaultPortalSettings portalSettings;
    AppRun run({}, AppRun::EditsMarkModified);
    ASSERT_TRUE(run.waitForLaunch());
    // Started inside the first namespace, where the program's loopback is.
    RemoteSitePortal portal(roadScenario());
    ASSERT_TRUE(portal.ok()) << "the loopback test portal did not start";
    ASSERT_TRUE(run.app->newProject());
    ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(run); }));
    ProgramRoad road(run);
    TovikAppEngine& engine = road.engine();
    endWalkthrough(engine);
    TovikGui& window = *run.app->mainWindow();
    window.resize(1280, 800);

    // The controller, not yet on any remote site, in the second namespace.
    std::unique_ptr<QProcess> controller = network.startInSecond(
        QStringLiteral(SIMULATED_CONTROLLER_PROGRAM),
        {QStringLiteral("--serial"), roadSerial, QStringLiteral("--version"),
         QStringLiteral("2.0.3"), QStringLiteral("--subnet"), QStringLiteral("24"),
         QStringLiteral("--patch-capacity"), QStringLiteral("512"), QStringLiteral("--cloud-state"),
         QStringLiteral("0")});
    ASSERT_TRUE(controller->waitForReadyRead(20000)) << controller->readAllStandardError().data();
    NodeController* nodes = engineNodeController(engine);
    ASSERT_NE(nodes, nullptr);
    const NodeKey key(7, roadSerial);
    ASSERT_TRUE(AppRun::waitUntil(
        [&] { return nodes->isConnected(key) && nodes->getNodeInfo(key).patchCapacity == 512; },
        30000));
    // A notice that shows on the way is answered and reported, never left waiting.
    helper_overlays::OverlaySequence notices;
    helper_overlays::answerEveryOverlay(notices);
    const auto noticesSaid = [&] {
        QStringList said;
        for (const QStringList& texts : notices.texts)
            said << texts.join(QLatin1Char(' '));
        return said.join(QStringLiteral(" / ")).toStdString();
    };

    // The controller assigned to the project with "Change controller..." and a checked row.
    ControllerPropertyWidget* panel = controllerPanel(window, engine);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(assignControllerWithClicks(*panel->statusButton(), roadSerial));
    ASSERT_TRUE(notices.texts.empty()) << noticesSaid();
    ASSERT_EQ(Archive::ConstObjectPtr<Controller>::find(0, road.dbId())->serialNumber(0),
              roadSerial);

    // Logged in to "Main" from the main menu, the site section's button is usable.
    ASSERT_TRUE(connectThroughTheMainMenu(window, QStringLiteral("Main")));
    ZelkorToolButton* addButton = panel->siteButton();
    ASSERT_TRUE(addButton && addButton->defaultAction());
    EXPECT_EQ(addButton->defaultAction()->text(), QStringLiteral("Add to Remote Site..."));
    ASSERT_TRUE(AppRun::waitUntil([&] { return usable(addButton); }, 30000))
        << "visible " << addButton->isVisible() << ", enabled " << addButton->isEnabled();

    // "Add to Remote Site": Next, the device's name, Next, then the result.
    QStringList seen;
    QString result;
    bool named = false;
    QTimer addDriver;
    addDriver.setInterval(50);
    QObject::connect(&addDriver, &QTimer::timeout, [&] {
        AddToCloudSiteHelper* helper = shownWidget<AddToCloudSiteHelper>();
        if (!helper || helper->history().empty())
            return;
        const HelperPageId id = helper->history().back().id;
        if (seen.isEmpty() || seen.back() != QString::number(id))
            seen << QString::number(id);
        if (id == AddToCloudSiteHelper::StartPage && usable(helper->nextButton())) {
            clickButton(helper->nextButton());
        } else if (id == AddToCloudSiteHelper::DeviceNamePage) {
            if (!named) {
                named = true;
                QTest::keyClicks(helper->deviceNamePage()->nameEdit(), QStringLiteral("Lobby"));
            } else if (usable(helper->nextButton())) {
                clickButton(helper->nextButton());
            }
        } else if (id == AddToCloudSiteHelper::ResultPage && usable(helper->finishButton())) {
            result = helper->resultTitle();
            clickButton(helper->finishButton());
        }
    });
    addDriver.start();
    GiveUpAfter<AddToCloudSiteHelper> giveUp(90000);
    clickButton(addButton);
    ASSERT_TRUE(AppRun::waitUntil(
        [&] { return !result.isEmpty() && !shownWidget<AddToCloudSiteHelper>(); }, 90000))
        << "pages " << seen.join(' ').toStdString() << ", notices " << noticesSaid();
    addDriver.stop();
    giveUp.stop();
    EXPECT_EQ(result, QStringLiteral("Tessaro Control was added to Main"))
        << "pages " << seen.join(' ').toStdString() << ", notices " << noticesSaid();

    // The portal made the device on the site, with the name typed.
    bool created = false;
    for (const QJsonObject& request : portal.requests())
        if (request.value("path").toString() ==
                QStringLiteral("/logical_devices/connection_data") &&
            request.value("body").toString().contains(QStringLiteral("Lobby")))
            created = true;
    EXPECT_TRUE(created);
    controller->terminate();
    if (!controller->waitForFinished(10000))
        controller->kill();
}

// One upload with the panel's "Upload project..." button: Next, "Upload Project", then what the
// finish page says, which is also closed.
struct SiteUpload
{
    QString title;
    QString description;
    QString pages;
    QString retriedAfter;
};

SiteUpload uploadThroughTheSite(ZelkorToolButton& projectButton,
                                const std::function<void()>& beforeRetry = {})
{
    SiteUpload outcome;
    bool retried = false;
    QStringList pages;
    QString pageTexts;
    QTimer uploadDriver;
    uploadDriver.setInterval(50);
    QObject::connect(&uploadDriver, &QTimer::timeout, [&] {
        UploadProjectHelper* helper = shownWidget<UploadProjectHelper>();
        if (!helper || helper->history().empty())
            return;
        const HelperPageId id = helper->history().back().id;
        if (pages.isEmpty() || pages.back() != QString::number(id))
            pages << QString::number(id);
        if (HelperPage* shown = helper->getCurrentPage()) {
            QStringList texts;
            for (QLabel* label : shown->findChildren<QLabel*>())
                texts << label->text();
            pageTexts = texts.join(QStringLiteral(" | "));
        }
        if ((id == UploadProjectHelper::StartPage ||
             id == UploadProjectHelper::RemoteSettingsPage) &&
            usable(helper->nextButton())) {
            clickButton(helper->nextButton());
        } else if (id == UploadProjectHelper::FinishPage && beforeRetry && !retried &&
                   helper->finishPage()->titleText() == QStringLiteral("Upload Failed")) {
            outcome.retriedAfter = helper->finishPage()->descriptionText();
            if (!usable(helper->nextButton()))
                return;
            retried = true;
            beforeRetry();
            clickButton(helper->nextButton());
        } else if (id == UploadProjectHelper::FinishPage && outcome.title.isEmpty() &&
                   (!beforeRetry || retried)) {
            outcome.title = helper->finishPage()->titleText();
            outcome.description = helper->finishPage()->descriptionText();
            if (usable(helper->finishButton()))
                clickButton(helper->finishButton());
            else
                helper->reject();
        }
    });
    uploadDriver.start();
    GiveUpAfter<UploadProjectHelper> giveUp(120000);
    if (!AppRun::waitUntil([&] { return usable(&projectButton); }, 20000))
        return outcome;
    clickButton(&projectButton);
    AppRun::waitUntil(
        [&] { return !outcome.title.isEmpty() && !shownWidget<UploadProjectHelper>(); }, 120000);
    outcome.pages = pages.join(' ') + QStringLiteral(": ") + pageTexts;
    return outcome;
}

TEST(RemoteSiteRoad, TheSitesControllersAreOfferedAndOneTakesTheProjectThroughTheSite)
{
    using namespace S3Testing;
    const QString bucket = QStringLiteral("road-bucket");
    MotoS3Peer moto{{bucket}};
    if (!moto.ok())
        GTEST_SKIP() << moto.skipReason().toStdString();
    const DefaultPortalSettings portalSettings;
    AppRun run({}, AppRun::EditsMarkModified);
    ASSERT_TRUE(run.waitForLaunch());
    // Two controllers on "Main" that only the portal knows, both open to this user's uploads and
    // transfers; the portal signs the storage requests with moto's key.
    QJsonObject scenario = roadScenario();
    const QJsonObject siteDevices = QJsonDocument::fromJson(R"({
      "s1": [{"id": "c1", "attributes": {"name": "Foyer", "model": "GNL", "serialNumber": "7101",
                                         "manufacturerName": "Veloran Controls", "online": true}},
             {"id": "c2", "attributes": {"name": "Atrium", "model": "GNL", "serialNumber": "7102",
                                         "manufacturerName": "Veloran Controls", "online": true}}],
      "s2": []})")
                                        .object();
    scenario.insert("devices", siteDevices);
    scenario.insert("details", QJsonDocument::fromJson(R"({
      "c1": {"sw": {"fw": "2.0.3"}, "if": {"dmx": {"ccmax": 512}}},
      "c2": {"sw": {"fw": "2.0.3"}, "if": {"dmx": {"ccmax": 512}}}})")
                                   .object());
    const auto everyDevice = [] {
        return QJsonObject{
            {"resources", QJsonArray{QJsonObject{
                              {"resource_type", "logical_device"},
                              {"resource_id", "*"},
                              {"recipients", QJsonArray{QJsonObject{{"recipient_type", "user"},
                                                                    {"recipient_id", "user-7"},
                                                                    {"allowed", true}}}}}}}};
    };
    scenario.insert(
        "grants",
        QJsonObject{{"project", QJsonObject{{"logical_device:file:add", everyDevice()},
                                            {"logical_device:file:transfer", everyDevice()}}}});
    scenario.insert("signing_key",
                    QJsonObject{{"access_key_id", QString::fromLatin1(moto.accessKeyId())},
                                {"secret_access_key", QString::fromLatin1(moto.secret())}});
    const QString storedPath = QStringLiteral("projects/main/foyer.tsp");
    scenario.insert("file_targets",
                    QJsonArray{QJsonObject{{"bucket", bucket}, {"path", storedPath}}});
    RemoteSitePortal portal(scenario);
    ASSERT_TRUE(portal.ok()) << "the loopback test portal did not start";
    portal.tunnel().add(storageHost(bucket) + QStringLiteral(":443"), moto.port());
    ASSERT_TRUE(run.app->newProject());
    ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(run); }));
    ProgramRoad road(run);
    TovikAppEngine& engine = road.engine();
    endWalkthrough(engine);
    TovikGui& window = *run.app->mainWindow();
    window.resize(1280, 800);
    helper_overlays::OverlaySequence notices;
    helper_overlays::answerEveryOverlay(notices);

    ASSERT_TRUE(connectThroughTheMainMenu(window, QStringLiteral("Main")));
    NodeController* nodes = engineNodeController(engine);
    ASSERT_NE(nodes, nullptr);
    const NodeKey foyer(7, QStringLiteral("7101"));
    const NodeKey atrium(7, QStringLiteral("7102"));
    ASSERT_TRUE(AppRun::waitUntil(
        [&] {
            return nodes->getNodeInfo(foyer).remoteSiteStatus().testFlag(
                       Cloud::DeviceStatusFlag::HasDeviceId) &&
                   nodes->getNodeInfo(atrium).remoteSiteStatus().testFlag(
                       Cloud::DeviceStatusFlag::HasDeviceId);
        },
        30000))
        << "the site's controllers did not reach the node table";
    // Then their permissions, granted on the whole site: the upload and transfer rights (a node
    // whose permissions have not arrived yet holds -1).
    ASSERT_TRUE(
        AppRun::waitUntil([&] { return nodes->getNodeInfo(foyer).remoteState == 3; }, 30000))
        << "remote state " << nodes->getNodeInfo(foyer).remoteState;

    // "Change controller..." offers both of the site's controllers; the first is checked.
    ControllerPropertyWidget* panel = controllerPanel(window, engine);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->statusButton()->defaultAction()->text(),
              QStringLiteral("Change controller..."));
    QStringList offered;
    ASSERT_TRUE(assignControllerWithClicks(*panel->statusButton(), foyer.serial, &offered, 2))
        << offered.join(' ').toStdString();
    EXPECT_TRUE(offered.contains(foyer.serial) && offered.contains(atrium.serial))
        << offered.join(' ').toStdString();
    ASSERT_EQ(Archive::ConstObjectPtr<Controller>::find(0, road.dbId())->serialNumber(0),
              foyer.serial);

    // The panel names the site the controller is on.
    EXPECT_TRUE(AppRun::waitUntil(
        [&] {
            return panel->siteLabel()->text() ==
                   QStringLiteral("Tessaro Control is connected to Main.");
        },
        20000))
        << panel->siteLabel()->text().toStdString();

    // "Upload project..." through the site: Next, "Upload Project", then the result.
    ControllerPropertyModel* model = engineControllerPropertyModel(engine);
    ASSERT_NE(model, nullptr);
    QAction* upload = model->action(ControllerPropertyModel::UploadProject);
    ASSERT_TRUE(upload);
    EXPECT_EQ(upload->text(), QStringLiteral("Upload project..."));
    ASSERT_TRUE(AppRun::waitUntil([&] { return upload->isEnabled(); }, 20000));
    ZelkorToolButton* projectButton = panel->projectButton();
    ASSERT_TRUE(projectButton && projectButton->defaultAction() == upload);
    const SiteUpload first = uploadThroughTheSite(*projectButton);
    EXPECT_EQ(first.title, QStringLiteral("Upload Succeeded")) << first.pages.toStdString();
    EXPECT_TRUE(notices.texts.empty());

    // moto holds the project file, and the portal was asked to hand it to the controller.
    LocalSigV4SignerFactory reader(moto.accessKeyId(), moto.secret());
    QNetworkAccessManager network;
    const QByteArray stored = signedGet(network, reader,
                                        ZelkorS3::RequestExecutor::objectUrl(
                                            QString::fromLatin1(region), bucket, storedPath))
                                  .body;
    // It is this project as the program writes it for a controller: the data header names the
    // open project's database, and the archive behind it holds the whole project.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile storedFile(folder.filePath(QStringLiteral("stored.tsproj")));
    ASSERT_TRUE(storedFile.open(QIODevice::WriteOnly));
    storedFile.write(stored);
    storedFile.close();
    ASSERT_TRUE(storedFile.open(QIODevice::ReadOnly));
    DataFileHeader header;
    QString headerError;
    ASSERT_GT(readDataFileHeader(header, storedFile, headerError), 0)
        << headerError.toStdString() << " " << stored.left(64).toStdString();
    EXPECT_EQ(header.uuid, Archive::Database::uuid(run.app->project()->databaseId()));
    EXPECT_EQ(header.fileFlag, 4);
    const ProjectDataFiles files = projectDataFiles(storedFile.fileName());
    EXPECT_EQ(files.count(QStringLiteral(".pendax_project")), 1u);
    EXPECT_EQ(files.count(QStringLiteral("controller.quib")), 1u);
    int transfers = 0;
    for (const QJsonObject& request : portal.requests())
        if (request.value("path").toString() ==
            QStringLiteral("/logical_devices/c1/file_uploads/transfer")) {
            ++transfers;
            EXPECT_TRUE(request.value("body").toString().contains(QStringLiteral(".upload.tsproj")))
                << request.value("body").toString().toStdString();
        }
    EXPECT_EQ(transfers, 1);

    // A second upload goes the same way; then one whose transfer the portal refuses fails.
    const SiteUpload second = uploadThroughTheSite(*projectButton);
    EXPECT_EQ(second.title, QStringLiteral("Upload Succeeded")) << second.pages.toStdString();
    QJsonObject refusing = scenario;
    refusing.insert(
        "overrides",
        QJsonArray{QJsonObject{
            {"path", "/logical_devices/c1/file_uploads/transfer"},
            {"status", 422},
            {"body",
             QJsonObject{{"errors", QJsonArray{QJsonObject{{"status", "422"},
                                                           {"detail", "Device busy"}}}}}}}});
    portal.setScenario(refusing);
    const SiteUpload refused = uploadThroughTheSite(*projectButton);
    EXPECT_EQ(refused.title, QStringLiteral("Upload Failed")) << refused.pages.toStdString();
    EXPECT_EQ(refused.description, QStringLiteral("There was a remote error."));
    // Refused once more, then Retry once the portal takes transfers again.
    const SiteUpload retried =
        uploadThroughTheSite(*projectButton, [&] { portal.setScenario(scenario); });
    EXPECT_EQ(retried.retriedAfter, QStringLiteral("There was a remote error."));
    EXPECT_EQ(retried.title, QStringLiteral("Upload Succeeded")) << retried.pages.toStdString();

    // Signed out: the site's controllers leave the node table, and the panel says so.
    ASSERT_TRUE(logoutThroughTheMainMenu(window));
    EXPECT_TRUE(AppRun::waitUntil(
        [&] {
            return !nodes->getNodeInfo(foyer).remoteSiteStatus().testFlag(
                Cloud::DeviceStatusFlag::HasDeviceId);
        },
        20000));
    EXPECT_TRUE(AppRun::waitUntil(
        [&] {
            return panel->siteLabel()->text() ==
                   QStringLiteral("Tessaro Control is not connected to a Site.");
        },
        20000))
        << panel->siteLabel()->text().toStdString();
    EXPECT_TRUE(notices.texts.empty());
}

} // namespace RemoteSiteRoadTesting

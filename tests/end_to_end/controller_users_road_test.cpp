// The controller's user accounts in the program as main builds it, with real clicks and typed
// keys: the controller properties' "Configure controller..." opens the helper, its Users card
// the user list, Add the account page; the typed account is created on the simulated controller
// program on 127.0.0.1, and the list shows it from the controller's next report. An account that
// the administrator adds for someone else leaves the administrator logged in, also after the
// controller (then in a network namespace of its own) restarts. Logged in, the controller panel's
// log-in state names the user until Log out.
#include "listening_controller.h"
#include "program_road.h"

#include "protocols/network_namespace.h"
#include "protocols/network_scope_guard.h"

#include "support/namespace_controller.h"

#include "helpers/configure_controller_helper.h"
#include "helpers/configure_controller_pages.h"
#include "helpers/edit_user_page.h"
#include "helpers/user_database_page.h"

#include "models/node_user_database_model.h"

#include "network/node_controller.h"
#include "network/node_controller_service.h"

#include "property_models/controller_property_model.h"
#include "property_models/panels/controller_property_widget.h"
#include "property_models/property_model_engine_services.h"

#include "widgets/card_button.h"
#include "widgets/object_view_widget.h"
#include "widgets/password_edit_widget.h"
#include "widgets/password_widget.h"
#include "widgets/tovik_gui.h"
#include "widgets/username_edit_widget.h"

#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"

#include "model/controller.h"

#include "archive/edit_transaction.h"
#include "archive/object_ptr.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>

namespace ControllerUsersRoadTesting {

using namespace EndToEnd;

const char* const usersRoadSalt = "707172737475767778797a7b7c7d7e7f808182838485868788898a8b8c8d";

// The tool bar button that shows the action, among the widget's tool bars.
QWidget* buttonOf(QWidget* within, QAction* action)
{
    for (QToolBar* bar : within->findChildren<QToolBar*>())
        if (QWidget* button = bar->widgetForAction(action))
            if (button->isVisible())
                return button;
    return nullptr;
}

void clickCentre(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// "Configure controller..." on the properties of the project's controller, selected on the
// Network tab: its tool bar button once the action is enabled, else null.
QWidget* configureControllerButton(TovikGui& window, TovikAppEngine& engine)
{
    window.resize(1280, 800);
    if (!AppRun::waitUntil(
            [&] {
                clickContextTab(window, QStringLiteral("Network"));
                return currentContextTab(window) == QStringLiteral("Network");
            },
            20000))
        return nullptr;
    engineSelectionManager(engine)->selectController(0, SelectionManager::ClearAndSelect);
    settle();
    ControllerPropertyWidget* properties = nullptr;
    if (!AppRun::waitUntil(
            [&] {
                for (auto* widget : window.findChildren<ControllerPropertyWidget*>())
                    if (widget->isVisible())
                        properties = widget;
                return properties != nullptr;
            },
            10000))
        return nullptr;
    QAction* configure = nullptr;
    for (QAction* action : properties->leadingActions())
        if (action->text() == QStringLiteral("Configure controller..."))
            configure = action;
    if (!configure)
        return nullptr;
    QWidget* button = nullptr;
    AppRun::waitUntil(
        [&] {
            button = buttonOf(&window, configure);
            return button && configure->isEnabled();
        },
        20000);
    return button && configure->isEnabled() ? button : nullptr;
}

// What the users road met.
struct UsersRoad
{
    enum Step { Menu, List, Account, Listed, Closed };
    Step step = Menu;
    // Whether the helper asked for a login.
    bool loginAsked = false;
    QStringList listed;
    // The Users card's line under its title when it was clicked.
    QString usersCardDetail;
};

// The rights boxes of the account page, in the page's order: Status, Control, Admin.
using AccountRights = std::array<bool, 3>;

// The helper's pages, each moved on with the click or the keys a user would use: the Users card,
// Add, the account typed (its rights boxes clicked where they differ from `rights`, when given),
// Finish, and Finish again once the list shows the account. A helper that asks for a login is
// closed there.
UsersRoad addUserWithClicks(QWidget* configureButton, const QString& name, const QString& password,
                            std::optional<AccountRights> rights = {})
{
    UsersRoad road;
    QTimer driver;
    driver.setInterval(50);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        ConfigureControllerHelper* helper = shownWidget<ConfigureControllerHelper>();
        if (!helper || helper->history().empty())
            return;
        const HelperPageId current = helper->history().back().id;
        auto* users = static_cast<UserDatabasePage*>(
            helper->page(ConfigureControllerHelper::UserDatabasePage));
        if (road.step == UsersRoad::Menu && current == ConfigureControllerHelper::LoginPage) {
            road.loginAsked = true;
            helper->reject();
        } else if (road.step == UsersRoad::Menu && current == ConfigureControllerHelper::MenuPage) {
            auto* menu = static_cast<ConfigureControllerMenuPage*>(
                helper->page(ConfigureControllerHelper::MenuPage));
            CardButton* card = menu->card(ConfigureControllerMenuPage::UsersCard);
            if (card->isVisible() && card->isEnabled()) {
                road.usersCardDetail = card->cardStyle().detail;
                road.step = UsersRoad::List;
                clickCentre(card);
            }
        } else if (road.step == UsersRoad::List &&
                   current == ConfigureControllerHelper::UserDatabasePage) {
            if (QWidget* add = buttonOf(users, users->view()->action(ObjectViewWidget::Add))) {
                road.step = UsersRoad::Account;
                clickCentre(add);
            }
        } else if (road.step == UsersRoad::Account &&
                   current == ConfigureControllerHelper::EditUserPage) {
            auto* page =
                static_cast<EditUserPage*>(helper->page(ConfigureControllerHelper::EditUserPage));
            auto* nameEdit = page->findChild<UsernameEditWidget*>();
            auto* passwordEdit = page->findChild<PasswordEditWidget*>();
            QTest::keyClicks(nameEdit->lineEdit(), name);
            QTest::keyClicks(passwordEdit->passwordLine()->widget(), password);
            QTest::keyClicks(passwordEdit->confirmationLine()->widget(), password);
            if (rights) {
                const std::array<QCheckBox*, 3> boxes{page->statusBox(), page->controlBox(),
                                                      page->adminBox()};
                for (std::size_t i = 0; i < boxes.size(); ++i)
                    if (boxes[i]->isChecked() != (*rights)[i])
                        clickCentre(boxes[i]);
            }
            road.step = UsersRoad::Listed;
            QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
        } else if (road.step == UsersRoad::Listed &&
                   current == ConfigureControllerHelper::UserDatabasePage) {
            road.listed.clear();
            for (int row = 0; row < users->users()->rowCount(); ++row)
                road.listed << users->users()->index(row, 0).data().toString();
            if (road.listed.contains(name)) {
                road.step = UsersRoad::Closed;
                QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
            }
        }
    });
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] {
        if (ConfigureControllerHelper* helper = shownWidget<ConfigureControllerHelper>())
            helper->reject();
    });
    driver.start();
    giveUp.start(90000);
    clickCentre(configureButton);
    AppRun::waitUntil([&] { return !shownWidget<ConfigureControllerHelper>(); }, 90000);
    return road;
}

// The program with a new project whose controller is the simulated controller program on
// 127.0.0.1 with that account (NAME:PASSWORD:RIGHTS), logged into as that user.
class LoggedInProgram
{
public:
    LoggedInProgram(const QString& serial, const QString& account)
        : run({}), serial(serial), key(7, serial), account(account)
    {
    }

    // Every step of the way there, as a test's assertions.
    void open()
    {
        ASSERT_TRUE(run.waitForLaunch());
        simulated = std::make_unique<ListeningController>(
            serial,
            QStringList{QStringLiteral("--version"), QStringLiteral("2.0.3"),
                        QStringLiteral("--subnet"), QStringLiteral("8"), QStringLiteral("--rights"),
                        QStringLiteral("0"), QStringLiteral("--user"), account,
                        QStringLiteral("--salt"), QString::fromLatin1(usersRoadSalt)});
        const quint16 port = simulated->port();
        ASSERT_NE(port, 0) << "the simulated controller listens";
        ASSERT_TRUE(run.app->newProject());
        ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(run); }));
        road = std::make_unique<ProgramRoad>(run);
        engine = &road->engine();
        endWalkthrough(*engine);
        window = run.app->mainWindow();
        const int dbId = road->dbId();

        nodes = engineNodeController(*engine);
        ASSERT_NE(nodes, nullptr);
        nodes->setLoginSaltSource([] { return QByteArray::fromHex(usersRoadSalt); });
        nodes->setDirectAddresses({QStringLiteral("127.0.0.1:%1").arg(port)});
        ASSERT_TRUE(AppRun::waitUntil([&] { return nodes->isConnected(key); }, 20000));
        {
            Archive::EditTransaction transaction(dbId);
            Archive::ObjectPtr<Controller>::edit(0, dbId)->setSerialNumber(0, serial);
            transaction.commit();
        }
        const QStringList parts = account.split(QLatin1Char(':'));
        ASSERT_EQ(nodes->login(key, parts.value(0), parts.value(1)), 4);
    }

    AppRun run;
    const QString serial;
    const NodeKey key;
    const QString account;
    std::unique_ptr<ListeningController> simulated;
    std::unique_ptr<ProgramRoad> road;
    TovikAppEngine* engine = nullptr;
    TovikGui* window = nullptr;
    NodeController* nodes = nullptr;
};

} // namespace ControllerUsersRoadTesting

using namespace ControllerUsersRoadTesting;

TEST(ControllerUsersRoad, ConfigureControllerCreatesAUserThatTheListShows)
{
    LoggedInProgram program(QStringLiteral("5611"), QStringLiteral("admin:secret:7"));
    program.open();
    if (HasFatalFailure())
        return;
    ListeningController& simulated = *program.simulated;
    TovikAppEngine& engine = *program.engine;
    TovikGui& window = *program.window;
    NodeController* nodes = program.nodes;
    const NodeKey key = program.key;

    QWidget* configureButton = configureControllerButton(window, engine);
    ASSERT_NE(configureButton, nullptr);
    const UsersRoad added =
        addUserWithClicks(configureButton, QStringLiteral("chief"), QStringLiteral("letmein-7"));
    EXPECT_EQ(added.step, UsersRoad::Closed) << "reached step " << int(added.step);
    // The count reads as English in the program's own translation.
    EXPECT_EQ(added.usersCardDetail, QStringLiteral("1 user account"));
    EXPECT_EQ(added.listed, (QStringList{"admin", "chief"}));
    QList<QByteArray> lines;
    EXPECT_TRUE(AppRun::waitUntil(
        [&] {
            lines += simulated.takeLines();
            return lines.contains("user add chief");
        },
        10000));
    for (const QByteArray& line : lines)
        EXPECT_FALSE(line.contains("letmein")) << line.constData();
    // The account added for someone else does not take over the administrator's login.
    EXPECT_TRUE(nodes->isLoggedInAs(key, QStringLiteral("admin")));
    EXPECT_FALSE(nodes->isLoggedInAs(key, QStringLiteral("chief")));
}

// An administrator adds a lesser account for someone else; after the controller restarts, the
// program logs in again as the administrator, and "Configure controller..." opens on its menu
// without asking for a login.
TEST(ControllerUsersRoad, AnAccountAddedByTheAdministratorLeavesTheAdministratorLoggedIn)
{
    NamespacePair network;
    if (!network.isReady())
        GTEST_SKIP() << network.reason().toStdString();
    const WholeNetworkScope scope;
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    const QString serial = QStringLiteral("5612");
    const QStringList options{QStringLiteral("--serial"),  serial,
                              QStringLiteral("--version"), QStringLiteral("2.0.3"),
                              QStringLiteral("--subnet"),  QStringLiteral("24"),
                              QStringLiteral("--rights"),  QStringLiteral("0"),
                              QStringLiteral("--salt"),    QString::fromLatin1(usersRoadSalt),
                              QStringLiteral("--user"),    QStringLiteral("admin:secret:7")};
    auto controller = std::make_unique<NamespaceController>(network, options);
    ASSERT_TRUE(controller->started()) << controller->transcript();
    ASSERT_TRUE(run.app->newProject());
    ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(run); }));
    ProgramRoad road(run);
    TovikAppEngine& engine = road.engine();
    endWalkthrough(engine);
    TovikGui& window = *run.app->mainWindow();
    NodeController* nodes = engineNodeController(engine);
    ASSERT_NE(nodes, nullptr);
    nodes->setLoginSaltSource([] { return QByteArray::fromHex(usersRoadSalt); });
    const NodeKey key(7, serial);
    ASSERT_TRUE(AppRun::waitUntil([&] { return nodes->isConnected(key); }, 30000))
        << controller->transcript();
    {
        Archive::EditTransaction transaction(road.dbId());
        Archive::ObjectPtr<Controller>::edit(0, road.dbId())->setSerialNumber(0, serial);
        transaction.commit();
    }
    ASSERT_EQ(nodes->login(key, QStringLiteral("admin"), QStringLiteral("secret")), 4);

    // "tech" with the rights Status and Control.
    QWidget* configureButton = configureControllerButton(window, engine);
    ASSERT_NE(configureButton, nullptr);
    const UsersRoad added = addUserWithClicks(configureButton, QStringLiteral("tech"),
                                              QStringLiteral("tech-pw-3"), {{true, true, false}});
    EXPECT_EQ(added.step, UsersRoad::Closed) << "reached step " << int(added.step);
    ASSERT_TRUE(controller->waitFor("user add tech")) << controller->transcript();

    // The controller restarts with both accounts; the login that the program then sends is
    // admin's.
    controller.reset();
    ASSERT_TRUE(AppRun::waitUntil([&] { return !nodes->isConnected(key); }, 30000));
    controller = std::make_unique<NamespaceController>(
        network,
        options + QStringList{QStringLiteral("--user"), QStringLiteral("tech:tech-pw-3:3")});
    ASSERT_TRUE(controller->started()) << controller->transcript();
    EXPECT_TRUE(controller->waitFor("login ", 30000)) << controller->transcript();
    EXPECT_EQ(controller->linesStartingWith({"login "}), QList<QByteArray>{"login admin ok"})
        << controller->transcript();
    ASSERT_TRUE(AppRun::waitUntil([&] { return nodes->isAuthenticated(key); }, 20000));
    EXPECT_TRUE(nodes->isLoggedInAs(key, QStringLiteral("admin")));

    // "Configure controller..." opens on its menu, and the users are there to be edited.
    configureButton = configureControllerButton(window, engine);
    ASSERT_NE(configureButton, nullptr);
    const UsersRoad again = addUserWithClicks(configureButton, QStringLiteral("guard"),
                                              QStringLiteral("guard-pw-5"), {{true, false, false}});
    EXPECT_FALSE(again.loginAsked);
    EXPECT_EQ(again.step, UsersRoad::Closed) << "reached step " << int(again.step);
    EXPECT_EQ(again.listed, (QStringList{"admin", "guard", "tech"}));
    EXPECT_TRUE(nodes->isLoggedInAs(key, QStringLiteral("admin")));
}

// Logged in, the controller panel's log-in state button names the user; its menu's "Log out"
// ends the session, and the name goes with it.
TEST(ControllerUsersRoad, TheLoggedInButtonNamesTheUserUntilLogOut)
{
    LoggedInProgram program(QStringLiteral("5613"), QStringLiteral("chief:letmein-7:7"));
    program.open();
    if (HasFatalFailure())
        return;
    TovikAppEngine& engine = *program.engine;
    TovikGui& window = *program.window;
    NodeController* nodes = program.nodes;
    const NodeKey key = program.key;
    // The controller selected on the Network tab, its panel shown.
    ASSERT_NE(configureControllerButton(window, engine), nullptr);
    ControllerPropertyModel* model = engineControllerPropertyModel(engine);
    ASSERT_NE(model, nullptr);
    QAction* loggedIn = model->action(ControllerPropertyModel::ChangeAuthentication);
    ASSERT_NE(loggedIn, nullptr);
    // The panel's tool bar holds the log-in state button, which names the user.
    QToolBar* bar = nullptr;
    QToolButton* overflow = nullptr;
    ASSERT_TRUE(AppRun::waitUntil(
        [&] {
            for (QToolBar* each : window.findChildren<QToolBar*>())
                if (each->isVisible() && each->widgetForAction(loggedIn))
                    bar = each;
            if (bar)
                overflow = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
            return loggedIn->isVisible() && bar && overflow;
        },
        20000))
        << "logged in " << nodes->isAuthenticated(key) << " visible " << loggedIn->isVisible();
    EXPECT_EQ(bar->widgetForAction(loggedIn)->toolTip(), QStringLiteral("chief"));
    // On a narrower panel the bar's end overflows into its menu, where the button is a row of
    // its own.
    const auto inMenu = [&] {
        return overflow->isVisible() && !bar->widgetForAction(loggedIn)->isVisible();
    };
    for (int width = bar->width(); !inMenu() && width > 120; width -= 40) {
        bar->setMaximumWidth(width);
        AppRun::waitUntil(inMenu, 300);
    }
    ASSERT_TRUE(inMenu()) << "the bar overflows at " << bar->width();

    // The overflow menu's row names the user; its own menu holds "Log out".
    QString rowText;
    Qt::ToolButtonStyle rowStyle = Qt::ToolButtonIconOnly;
    QStringList logOutEntries;
    bool rowClicked = false, loggedOut = false;
    QTimer rowClicker, logOutClicker;
    rowClicker.setInterval(50);
    logOutClicker.setInterval(50);
    QObject::connect(&rowClicker, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        if (rowClicked) {
            if (loggedOut)
                menu->close();
            return;
        }
        for (QToolButton* row : menu->findChildren<QToolButton*>())
            if (row->defaultAction() == loggedIn && row->isVisible()) {
                rowText = row->text();
                rowStyle = row->toolButtonStyle();
                rowClicked = true;
                clickCentre(row);
                return;
            }
        menu->close();
    });
    QObject::connect(&logOutClicker, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || loggedOut)
            return;
        for (QAction* action : menu->actions())
            if (action->text() == QStringLiteral("Log out") && action->isVisible()) {
                for (QAction* entry : menu->actions())
                    if (entry->isVisible() && !entry->isSeparator())
                        logOutEntries << entry->text();
                loggedOut = true;
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                                  menu->actionGeometry(action).center());
                return;
            }
    });
    rowClicker.start();
    logOutClicker.start();
    clickCentre(overflow);
    ASSERT_TRUE(AppRun::waitUntil([&] { return !nodes->isAuthenticated(key); }, 20000))
        << "row " << rowClicked << " " << rowText.toStdString() << " entries "
        << logOutEntries.join(',').toStdString();
    rowClicker.stop();
    logOutClicker.stop();
    EXPECT_EQ(rowText, QStringLiteral("chief"));
    EXPECT_NE(rowStyle, Qt::ToolButtonIconOnly) << "the name shows beside the icon";
    EXPECT_EQ(logOutEntries, QStringList{QStringLiteral("Log out")});
    EXPECT_TRUE(AppRun::waitUntil([&] { return !loggedIn->isVisible(); }, 20000));
    EXPECT_TRUE(loggedIn->text().isEmpty());
    EXPECT_TRUE(loggedIn->toolTip().isEmpty());
    EXPECT_TRUE(nodes->loggedInUserName(key).isEmpty());
}

// The controller's user accounts in the program as main builds it, with real clicks and typed
// keys: the controller properties' "Configure controller..." opens the helper, its Users card
// the user list, Add the account page; the typed account is created on the simulated controller
// program on 127.0.0.1, and the list shows it from the controller's next report.
#include "listening_controller.h"
#include "program_road.h"

#include "helpers/configure_controller_helper.h"
#include "helpers/configure_controller_pages.h"
#include "helpers/user_database_page.h"

#include "models/node_user_database_model.h"

#include "network/node_controller.h"
#include "network/node_controller_service.h"

#include "property_models/panels/controller_property_widget.h"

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
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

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

} // namespace ControllerUsersRoadTesting

using namespace ControllerUsersRoadTesting;

TEST(ControllerUsersRoad, ConfigureControllerCreatesAUserThatTheListShows)
{
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    const QString serial = QStringLiteral("5611");
    ListeningController simulated(
        serial, {QStringLiteral("--version"), QStringLiteral("2.0.3"), QStringLiteral("--subnet"),
                 QStringLiteral("8"), QStringLiteral("--rights"), QStringLiteral("0"),
                 QStringLiteral("--user"), QStringLiteral("admin:secret:7"),
                 QStringLiteral("--salt"), QString::fromLatin1(usersRoadSalt)});
    const quint16 port = simulated.port();
    ASSERT_NE(port, 0) << "the simulated controller listens";
    ASSERT_TRUE(run.app->newProject());
    ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(run); }));
    ProgramRoad road(run);
    TovikAppEngine& engine = road.engine();
    endWalkthrough(engine);
    TovikGui& window = *run.app->mainWindow();
    const int dbId = road.dbId();

    NodeController* nodes = engineNodeController(engine);
    ASSERT_NE(nodes, nullptr);
    nodes->setLoginSaltSource([] { return QByteArray::fromHex(usersRoadSalt); });
    nodes->setDirectAddresses({QStringLiteral("127.0.0.1:%1").arg(port)});
    const NodeKey key(7, serial);
    ASSERT_TRUE(AppRun::waitUntil([&] { return nodes->isConnected(key); }, 20000));
    {
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectPtr<Controller>::edit(0, dbId)->setSerialNumber(0, serial);
        transaction.commit();
    }
    ASSERT_EQ(nodes->login(key, QStringLiteral("admin"), QStringLiteral("secret")), 4);

    // The controller selected on the Network tab; its properties offer the helper.
    window.resize(1280, 800);
    ASSERT_TRUE(AppRun::waitUntil(
        [&] {
            clickContextTab(window, QStringLiteral("Network"));
            return currentContextTab(window) == QStringLiteral("Network");
        },
        20000));
    engineSelectionManager(engine)->selectController(0, SelectionManager::ClearAndSelect);
    settle();
    ControllerPropertyWidget* properties = nullptr;
    ASSERT_TRUE(AppRun::waitUntil(
        [&] {
            for (auto* widget : window.findChildren<ControllerPropertyWidget*>())
                if (widget->isVisible())
                    properties = widget;
            return properties != nullptr;
        },
        10000));
    QAction* configure = nullptr;
    for (QAction* action : properties->leadingActions())
        if (action->text() == QStringLiteral("Configure controller..."))
            configure = action;
    ASSERT_NE(configure, nullptr);
    QWidget* configureButton = nullptr;
    ASSERT_TRUE(AppRun::waitUntil(
        [&] {
            configureButton = buttonOf(&window, configure);
            return configureButton && configure->isEnabled();
        },
        20000))
        << configure->toolTip().toStdString();

    // The helper's pages, each moved on with the click or the keys a user would use.
    enum Step { Menu, List, Account, Listed, Closed };
    Step step = Menu;
    QStringList listed;
    QTimer driver;
    driver.setInterval(50);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        ConfigureControllerHelper* helper = shownWidget<ConfigureControllerHelper>();
        if (!helper || helper->history().empty())
            return;
        const HelperPageId current = helper->history().back().id;
        auto* users =
            static_cast<UserDatabasePage*>(helper->page(ConfigureControllerHelper::UserDatabasePage));
        if (step == Menu && current == ConfigureControllerHelper::MenuPage) {
            auto* menu = static_cast<ConfigureControllerMenuPage*>(
                helper->page(ConfigureControllerHelper::MenuPage));
            CardButton* card = menu->card(ConfigureControllerMenuPage::UsersCard);
            if (card->isVisible() && card->isEnabled()) {
                step = List;
                clickCentre(card);
            }
        } else if (step == List && current == ConfigureControllerHelper::UserDatabasePage) {
            if (QWidget* add = buttonOf(users, users->view()->action(ObjectViewWidget::Add))) {
                step = Account;
                clickCentre(add);
            }
        } else if (step == Account && current == ConfigureControllerHelper::EditUserPage) {
            auto* page = helper->page(ConfigureControllerHelper::EditUserPage);
            auto* name = page->findChild<UsernameEditWidget*>();
            auto* password = page->findChild<PasswordEditWidget*>();
            QTest::keyClicks(name->lineEdit(), QStringLiteral("chief"));
            QTest::keyClicks(password->passwordLine()->widget(), QStringLiteral("letmein-7"));
            QTest::keyClicks(password->confirmationLine()->widget(), QStringLiteral("letmein-7"));
            step = Listed;
            QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
        } else if (step == Listed && current == ConfigureControllerHelper::UserDatabasePage) {
            listed.clear();
            for (int row = 0; row < users->users()->rowCount(); ++row)
                listed << users->users()->index(row, 0).data().toString();
            if (listed.contains(QStringLiteral("chief"))) {
                step = Closed;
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
    ASSERT_TRUE(AppRun::waitUntil([&] { return !shownWidget<ConfigureControllerHelper>(); }, 90000));
    driver.stop();
    giveUp.stop();
    EXPECT_EQ(step, Closed) << "reached step " << int(step);
    EXPECT_EQ(listed, (QStringList{"admin", "chief"}));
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

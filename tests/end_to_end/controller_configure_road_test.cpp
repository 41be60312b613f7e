// A controller that runs the open project, met in the program as main builds it, against the
// simulated controller program in a network namespace of its own: "Live Output" clicked on the
// context panel's tab bar while logged out opens the live output helper on its login page; the
// name and password typed and Next lead to "Live output is now available.", and Finish switches
// live output on. tshark on the namespace's link shows that the password travelled only as the
// 32-byte login digest. Then "Configure controller..." in the controller's properties opens the
// configure helper on its menu, and SNTP and the log level are set there with clicks and keys;
// the controller reports them back.
#include "program_road.h"

#include "protocols/login_digest.h"
#include "protocols/network_namespace.h"
#include "protocols/network_scope_guard.h"

#include "helpers/configure_controller_helper.h"
#include "helpers/configure_controller_pages.h"
#include "helpers/enable_live_output_helper.h"
#include "helpers/helper_login_widget.h"
#include "helpers/node_login_page.h"

#include "property_models/controller_property_model.h"
#include "property_models/panels/controller_property_widget.h"
#include "property_models/property_model_engine_services.h"

#include "widgets/card_button.h"
#include "widgets/password_widget.h"
#include "widgets/switch_control.h"
#include "widgets/tovik_gui.h"
#include "zelkor_widgets/input/ip_address_edit.h"

#include "network/message/net_message.h"
#include "network/message/session_payloads.h"
#include "network/node_controller.h"
#include "network/node_controller_service.h"
#include "network/node_watcher.h"

#include "output/live_output_manager.h"

#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"

#include "model/controller.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_ptr.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>

namespace ControllerConfigureRoadTesting {

using namespace EndToEnd;

const QString configureSerial = QStringLiteral("4741");
const char* const configureSaltText = "707172737475767778797a7b7c7d7e7f808182838485868788898a8b8c8d";

// The visible tool button of the action on one of the window's tool bars.
QWidget* toolBarButton(QWidget& window, QAction* action)
{
    for (QToolBar* bar : window.findChildren<QToolBar*>())
        if (QWidget* button = bar->widgetForAction(action))
            if (button->isVisible())
                return button;
    for (QToolButton* button : window.findChildren<QToolButton*>())
        if (button->defaultAction() == action && button->isVisible())
            return button;
    return nullptr;
}

bool showsText(const QWidget* page, const QString& text)
{
    const auto labels = page->findChildren<QLabel*>();
    return std::any_of(labels.begin(), labels.end(),
                       [&](const QLabel* label) { return label->text() == text; });
}

void clickWidget(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// Opens the combo box with a click and moves to the item of the data with the keys.
void chooseWithKeys(QComboBox* box, const QVariant& data)
{
    clickWidget(box);
    const int target = box->findData(data);
    const int from = std::max(box->currentIndex(), 0);
    const int steps = target - from;
    for (int step = 0; step < std::abs(steps); ++step)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box,
                        steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box,
                    Qt::Key_Return);
}

// The simulated controller in the second namespace, running the open project, with one account.
class ConfigureRoadController
{
public:
    ConfigureRoadController(NamespacePair& network, const QUuid& project)
        : m_process(network.startInSecond(
              QStringLiteral(SIMULATED_CONTROLLER_PROGRAM),
              {QStringLiteral("--serial"), configureSerial, QStringLiteral("--version"),
               QStringLiteral("2.0.3"), QStringLiteral("--subnet"), QStringLiteral("24"),
               QStringLiteral("--rights"), QStringLiteral("0"), QStringLiteral("--user"),
               QStringLiteral("admin:secret:7"), QStringLiteral("--salt"),
               QString::fromLatin1(configureSaltText), QStringLiteral("--project"),
               project.toString()}))
    {
    }
    ~ConfigureRoadController()
    {
        m_process->terminate();
        if (!m_process->waitForFinished(10000))
            m_process->kill();
    }
    bool started() { return m_process->waitForReadyRead(20000); }
    int heard(const QByteArray& start)
    {
        while (m_process->canReadLine())
            m_lines.push_back(m_process->readLine().trimmed());
        return int(std::count_if(m_lines.begin(), m_lines.end(),
                                 [&](const QByteArray& line) { return line.startsWith(start); }));
    }
    std::string transcript()
    {
        heard("-");
        return (m_lines.join(' ') + " / " + m_process->readAllStandardError()).toStdString();
    }

private:
    std::unique_ptr<QProcess> m_process;
    QList<QByteArray> m_lines;
};

// The messages of one direction's TCP stream, whole ones back to back.
std::vector<QByteArray> framedMessages(const QByteArray& stream)
{
    std::vector<QByteArray> messages;
    int offset = 0;
    while (offset < stream.size()) {
        const NetMessage::Message message(stream.constData() + offset,
                                          int(stream.size()) - offset);
        if (!message.hasMagic() || message.length() < 12 ||
            offset + message.length() > stream.size())
            break;
        messages.push_back(stream.mid(offset, message.length()));
        offset += message.length();
    }
    return messages;
}

} // namespace ControllerConfigureRoadTesting

using namespace ControllerConfigureRoadTesting;

TEST(ControllerConfigureRoad, LiveOutputLogsInThroughItsHelperAndTheControllerIsConfigured)
{
    NamespacePair network;
    if (!network.isReady())
        GTEST_SKIP() << network.reason().toStdString();
    if (QStandardPaths::findExecutable(QStringLiteral("tshark")).isEmpty())
        GTEST_SKIP() << "tshark is not installed";
    const WholeNetworkScope scope;
    AppRun run({}, AppRun::EditsMarkModified);
    // The login salt the installation's controllers share, where the program reads it.
    QSettings().setValue(QStringLiteral("Controller/LoginSalt"),
                         QString::fromLatin1(configureSaltText));
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_TRUE(run.app->newProject());
    ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(run); }));
    ProgramRoad road(run);
    TovikAppEngine& engine = road.engine();
    endWalkthrough(engine);
    TovikGui& window = *run.app->mainWindow();
    window.resize(1280, 800);
    const int dbId = road.dbId();
    const QUuid project = Archive::Database::uuid(dbId);
    ASSERT_FALSE(project.isNull());
    {
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectPtr<Controller>::edit(0, dbId)->setSerialNumber(0, configureSerial);
        transaction.commit();
    }
    settle();

    // The session's bytes on the link from its start: each segment's ports and TCP payload (UDP
    // port 6038 carries the capture's start marker).
    FieldCapture capture(network, QStringLiteral("tcp port 38008 or udp port 6038"),
                         {QStringLiteral("tcp.srcport"), QStringLiteral("tcp.dstport"),
                          QStringLiteral("tcp.payload")});
    ASSERT_TRUE(capture.isReady()) << capture.errors().toStdString();
    ConfigureRoadController controller(network, project);
    ASSERT_TRUE(controller.started()) << controller.transcript();
    NodeController* nodes = engineNodeController(engine);
    LiveOutputManager* live = engine.liveOutputManager();
    ASSERT_TRUE(nodes && live);
    const NodeKey key(7, configureSerial);
    ASSERT_TRUE(AppRun::waitUntil(
        [&] {
            return nodes->isConnected(key) &&
                   live->availability() == LiveOutputManager::NotLoggedIn;
        },
        30000))
        << controller.transcript() << " availability " << live->availability();

    // "Live Output" on the context panel's tab bar, clicked while logged out.
    QWidget* liveButton = toolBarButton(window, live->liveOutputAction());
    ASSERT_NE(liveButton, nullptr);
    bool typed = false;
    bool finishShown = false;
    QString loginMessage;
    QTimer liveDriver;
    liveDriver.setInterval(50);
    QObject::connect(&liveDriver, &QTimer::timeout, [&] {
        auto* helper = shownWidget<EnableLiveOutputHelper>();
        if (!helper || helper->history().empty())
            return;
        const HelperPageId id = helper->history().back().id;
        if (id == EnableLiveModeHelper::LoginPage && !typed) {
            typed = true;
            NodeLoginPage* login = helper->loginPage();
            loginMessage = showsText(login, QStringLiteral("You must log in to enable the live "
                                                           "output."))
                               ? QStringLiteral("shown")
                               : QString();
            clickWidget(login->loginWidget()->usernameEdit());
            QTest::keyClicks(login->loginWidget()->usernameEdit(), QStringLiteral("admin"));
            clickWidget(login->loginWidget()->passwordEdit()->widget());
            QTest::keyClicks(login->loginWidget()->passwordEdit()->widget(),
                             QStringLiteral("secret"));
            QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
        } else if (id == EnableLiveModeHelper::FinishPage && helper->finishButton()->isVisible()) {
            finishShown =
                showsText(helper->finishPage(), QStringLiteral("Live output is now available.")) &&
                showsText(helper->finishPage(),
                          QStringLiteral("Press Finish to enable live output."));
            QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
        }
    });
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] {
        if (auto* helper = shownWidget<EnableLiveOutputHelper>())
            helper->reject();
        if (auto* helper = shownWidget<ConfigureControllerHelper>())
            helper->reject();
    });
    liveDriver.start();
    giveUp.start(60000);
    clickWidget(liveButton);
    ASSERT_TRUE(AppRun::waitUntil(
        [&] { return typed && !shownWidget<EnableLiveOutputHelper>(); }, 60000));
    liveDriver.stop();
    giveUp.stop();
    EXPECT_EQ(loginMessage, QStringLiteral("shown"));
    EXPECT_TRUE(finishShown);
    EXPECT_EQ(live->mode(), LiveOutputManager::LiveOutput);
    EXPECT_TRUE(live->liveOutputAction()->isChecked());
    EXPECT_FALSE(live->highlightAction()->isChecked());
    EXPECT_TRUE(AppRun::waitUntil([&] { return controller.heard("login admin ok") == 1; }, 20000))
        << controller.transcript();
    // Live output off again with a second click.
    // (Once the closed helper's events have run.)
    settle();
    clickWidget(liveButton);
    EXPECT_TRUE(AppRun::waitUntil([&] { return live->mode() == LiveOutputManager::Off; }, 5000));
    EXPECT_FALSE(live->liveOutputAction()->isChecked());
    settle(500);

    // On the link: the login carried the name and the 32-byte digest of the password with the
    // session's key and the salt, and the password itself, or its stored digest, went nowhere.
    std::map<bool, QByteArray> streams;
    for (const QStringList& packet : capture.waitFor(1000000, 3000))
        if (packet.size() >= 4 && !packet.at(2).isEmpty())
            streams[packet.at(1) == QStringLiteral("38008")] +=
                QByteArray::fromHex(packet.at(2).toLatin1());
    const QByteArray salt = QByteArray::fromHex(configureSaltText);
    std::optional<std::uint32_t> sessionKey;
    for (const QByteArray& bytes : framedMessages(streams[false])) {
        const NetMessage::Message message(bytes.constData(), int(bytes.size()));
        if (message.type() == NetMessage::AUTHENTICATION &&
            NetMessage::authSubCode(message) == NetMessage::AUTH_SESSION_INFO)
            sessionKey = NetMessage::authSessionKey(message);
    }
    ASSERT_TRUE(sessionKey.has_value());
    int logins = 0;
    for (const QByteArray& bytes : framedMessages(streams[true])) {
        const NetMessage::Message message(bytes.constData(), int(bytes.size()));
        if (message.type() != NetMessage::AUTHENTICATION ||
            NetMessage::authSubCode(message) != NetMessage::AUTH_LOGIN)
            continue;
        ++logins;
        EXPECT_EQ(bytes.size(), 13 + 28 + NetMessage::DIGEST_SIZE);
        EXPECT_EQ(NetMessage::authUserName(message), QStringLiteral("admin"));
        EXPECT_EQ(NetMessage::authDigest(message), loginDigest(QStringLiteral("secret"), *sessionKey, salt));
    }
    EXPECT_EQ(logins, 1);
    const QByteArray stored = passwordDigest(QStringLiteral("secret"), salt);
    const QString password = QStringLiteral("secret");
    const QByteArray utf16(reinterpret_cast<const char*>(password.utf16()), password.size() * 2);
    for (const auto& [toController, stream] : streams) {
        EXPECT_FALSE(stream.isEmpty());
        for (const QByteArray& secret : {password.toUtf8(), utf16, stored})
            EXPECT_FALSE(stream.contains(secret)) << (toController ? "sent" : "received");
    }

    // The controller's properties on the Network tab: "Configure controller...".
    ASSERT_TRUE(AppRun::waitUntil(
        [&] {
            clickContextTab(window, QStringLiteral("Network"));
            return currentContextTab(window) == QStringLiteral("Network");
        },
        20000));
    engineSelectionManager(engine)->selectController(0, SelectionManager::ClearAndSelect);
    settle();
    ControllerPropertyModel* model = engineControllerPropertyModel(engine);
    ASSERT_NE(model, nullptr);
    QAction* configure = model->action(ControllerPropertyModel::ConfigureController);
    ASSERT_NE(configure, nullptr);
    QWidget* configureButton = nullptr;
    ASSERT_TRUE(AppRun::waitUntil(
        [&] {
            configureButton = toolBarButton(window, configure);
            return configureButton && configureButton->isEnabled();
        },
        20000));

    // The menu's Clock card, "Configure SNTP", the switch, the server typed and "1 hour" chosen,
    // Commit; Back to the menu, the Advanced card, "Verbose" chosen, Commit; Close.
    const std::uint32_t server = 0x0A340001u;
    int step = 0;
    QStringList seen;
    QTimer configureDriver;
    configureDriver.setInterval(50);
    QObject::connect(&configureDriver, &QTimer::timeout, [&] {
        auto* helper = shownWidget<ConfigureControllerHelper>();
        if (!helper || helper->history().empty())
            return;
        const HelperPageId id = helper->history().back().id;
        auto* page = helper->getCurrentPage();
        seen << QString::number(id);
        if (id == ConfigureControllerHelper::MenuPage) {
            auto* menu = static_cast<ConfigureControllerMenuPage*>(page);
            if (step == 0) {
                step = 1;
                clickWidget(menu->card(ConfigureControllerMenuPage::ClockCard));
            } else if (step == 3) {
                step = 4;
                clickWidget(menu->card(ConfigureControllerMenuPage::AdvancedCard));
            } else if (step == 5) {
                step = 6;
                QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
            }
        } else if (id == ConfigureControllerHelper::ClockMenuPage) {
            auto* clock = static_cast<ConfigureControllerClockPage*>(page);
            if (step == 1) {
                clickWidget(clock->optionButton(
                    QVariant(unsigned(ConfigureControllerHelper::SntpPage))));
            } else if (step == 2) {
                step = 3;
                QTest::mouseClick(helper->backButton(), Qt::LeftButton);
            }
        } else if (id == ConfigureControllerHelper::SntpPage && step == 1) {
            step = 2;
            auto* sntp = static_cast<ConfigureControllerSntpPage*>(page);
            clickWidget(sntp->switchControl());
            QTest::keyClicks(sntp->serverEdit(), QStringLiteral("10.52.0.1"));
            chooseWithKeys(sntp->intervalBox(), 3600u);
            if (helper->finishButton()->isEnabled())
                QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
        } else if (id == ConfigureControllerHelper::AdvancedPage && step == 4) {
            step = 5;
            auto* advanced = static_cast<ConfigureControllerAdvancedPage*>(page);
            chooseWithKeys(advanced->logLevelBox(), 4u);
            if (helper->finishButton()->isEnabled())
                QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
        }
    });
    configureDriver.start();
    giveUp.start(90000);
    clickWidget(configureButton);
    ASSERT_TRUE(AppRun::waitUntil(
        [&] { return step == 6 && !shownWidget<ConfigureControllerHelper>(); }, 90000))
        << "step " << step << " pages " << seen.join(' ').toStdString();
    configureDriver.stop();
    giveUp.stop();

    // The controller took both records and reports the settings back.
    EXPECT_TRUE(AppRun::waitUntil([&] { return controller.heard("configuration") == 2; }, 20000))
        << controller.transcript();
    NodeWatcher watcher(nodes);
    watcher.setNodeKey(key);
    EXPECT_TRUE(AppRun::waitUntil(
        [&] {
            const NodeNetworkSettings& settings = watcher.networkSettings();
            return (settings.flags & 0x8) && settings.sntpServer == server &&
                   settings.sntpInterval == 3600u && settings.logLevel == 4;
        },
        20000))
        << "server " << watcher.networkSettings().sntpServer << " interval "
        << watcher.networkSettings().sntpInterval << " level "
        << int(watcher.networkSettings().logLevel);
}

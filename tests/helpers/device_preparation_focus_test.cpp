// Where the keyboard focus goes on the network and security pages of a controller's preparation,
// on a real X server (ctest runs these under Xvfb; elsewhere they skip): the field a refused
// setting names, the Tab order of the fields, the name field once security is switched on, and
// the invalid field after a refused Commit. The pages work on a simulated controller reached
// in-process on 127.0.0.1.
#include "helpers/configure_device_network_page.h"
#include "helpers/security_initialisation_page.h"

#include "network/node_controller.h"
#include "network/node_editor.h"

#include "widgets/ip_configuration_widget.h"
#include "widgets/password_edit_widget.h"
#include "widgets/password_widget.h"
#include "widgets/switch_control.h"
#include "widgets/username_edit_widget.h"
#include "zelkor_widgets/input/ip_address_edit.h"

#include "support/event_wait.h"
#include "support/helper_overlays.h"
#include "support/loopback_controller.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHostAddress>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace DevicePreparationFocusTesting {

QByteArray focusSalt()
{
    return QByteArray::fromHex("a1a2a3a4a5a6a7a8a9aaabacadaeafb0b1b2b3b4b5b6b7b8b9babbbcbdbe");
}

quint32 address(const char* text)
{
    return QHostAddress(QString::fromLatin1(text)).toIPv4Address();
}

// Whether the focus is on the widget or inside it.
bool holdsFocus(const QWidget* widget)
{
    const QWidget* focused = QApplication::focusWidget();
    return focused && (focused == widget || widget->isAncestorOf(focused));
}

// The name of the focused widget or of the nearest named one around it.
std::string focusedName()
{
    for (const QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (!w->objectName().isEmpty())
            return w->objectName().toStdString();
    return "(none)";
}

class DevicePreparationFocusX11 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs a real X server (run under Xvfb by ctest)";
        nodes.setLoginSaltSource(focusSalt);
        SimulatedController::Identity identity;
        identity.serial = QStringLiteral("7601");
        identity.version = QStringLiteral("2.0.3");
        identity.subnet = QStringLiteral("8");
        identity.uninitialised = true;
        identity.salt = focusSalt();
        controller = connectLoopbackController(nodes, addresses, identity);
        ASSERT_TRUE(controller) << "the simulated controller is connected";
        editor.setNodeKey(NodeKey(7, identity.serial));
        window.resize(700, 600);
        new QVBoxLayout(&window);
    }

    // Shows the page in the window and makes the window the active one.
    bool showActive(QWidget* page)
    {
        window.layout()->addWidget(page);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        // No window manager runs on the test's X server: the window asks for the input focus.
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    NodeController nodes;
    std::set<QString> addresses;
    std::unique_ptr<SimulatedController> controller;
    NodeEditor editor{&nodes};
    QWidget window;
};

} // namespace DevicePreparationFocusTesting

using namespace DevicePreparationFocusTesting;

TEST_F(DevicePreparationFocusX11, ARefusedSettingFocusesTheFieldItNames)
{
    auto* page = new ConfigureDeviceNetworkPage(&window, editor);
    page->retranslate();
    ASSERT_TRUE(showActive(page));
    IpConfigurationWidget* form = page->ipConfiguration();
    struct Case
    {
        const char* address;
        const char* mask;
        const char* gateway;
        const char* field;
    };
    const Case cases[] = {
        {"127.0.0.5", "255.0.0.0", "0.0.0.0", "ipAddressEdit"},
        {"192.168.1.0", "255.255.255.0", "0.0.0.0", "ipAddressEdit"},
        {"192.168.1.10", "255.255.0.255", "0.0.0.0", "subnetMaskEdit"},
        {"192.168.1.10", "255.255.255.0", "192.168.1.255", "defaultGatewayEdit"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.field);
        page->enter();
        // The focus starts elsewhere, on the DNS server field.
        page->dnsServer1Edit()->setFocus(Qt::OtherFocusReason);
        emit form->dhcpToggled(false);
        emit form->ipAddressChanged(QHostAddress(address(test.address)));
        emit form->subnetChanged(QHostAddress(address(test.mask)));
        emit form->defaultGatewayChanged(QHostAddress(address(test.gateway)));
        helper_overlays::OverlayAnswer message;
        message.click = QStringLiteral("OK");
        ASSERT_FALSE(page->leave(HelperLeaveReason::Finish));
        QWidget* field = form->findChild<QWidget*>(QString::fromLatin1(test.field));
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(eventsUntil([&] { return holdsFocus(field); }, 3000))
            << "focus on " << focusedName();
        // Once the message is answered, the field has the focus again.
        answerOverlay(message);
        EXPECT_TRUE(eventsUntil([&] { return message.shown; }, 3000));
        EXPECT_TRUE(eventsUntil([&] { return holdsFocus(field); }, 3000))
            << "focus on " << focusedName();
        page->leave(HelperLeaveReason::Back);
    }
}

TEST_F(DevicePreparationFocusX11, TabGoesFromTheAddressFormToTheDnsServers)
{
    auto* page = new ConfigureDeviceNetworkPage(&window, editor);
    page->retranslate();
    ASSERT_TRUE(showActive(page));
    page->enter();
    emit page->ipConfiguration()->dhcpToggled(false);
    ASSERT_TRUE(page->dnsContainer()->isVisible());
    page->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(holdsFocus(page->ipConfiguration())) << "the form is the focus proxy";
    QWidget* gateway =
        page->ipConfiguration()->findChild<QWidget*>(QStringLiteral("defaultGatewayEdit"));
    ASSERT_NE(gateway, nullptr);
    gateway->setFocus(Qt::TabFocusReason);
    const char* const order[] = {"dnsServer1Edit", "dnsServer2Edit"};
    for (const char* name : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(focusedName(), name);
    }
}

TEST_F(DevicePreparationFocusX11, SecurityFocusFollowsTheSwitchTheTabKeyAndTheInvalidField)
{
    auto* page = new SecurityInitialisationPage(&window, editor);
    page->retranslate();
    ASSERT_TRUE(showActive(page));
    page->enter();
    page->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(holdsFocus(page->securitySwitch())) << "the switch is the focus proxy";

    // Switched on, the name field takes the focus; Tab then goes to the password fields.
    QTest::mouseClick(page->securitySwitch(), Qt::LeftButton);
    EXPECT_TRUE(holdsFocus(page->usernameWidget())) << "focus on " << focusedName();
    page->securitySwitch()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page->securitySwitch(), Qt::Key_Tab);
    EXPECT_TRUE(holdsFocus(page->usernameWidget())) << "focus on " << focusedName();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(holdsFocus(page->passwordWidget()->passwordLine())) << "focus on " << focusedName();

    // Commit with a name of 29 bytes: the name field; with a good name and a confirmation that
    // differs: the password field.
    QTest::keyClicks(page->usernameWidget()->lineEdit(), QString(29, QLatin1Char('n')));
    QTest::keyClicks(page->passwordWidget()->passwordLine()->widget(), QStringLiteral("secret7"));
    QTest::keyClicks(page->passwordWidget()->confirmationLine()->widget(),
                     QStringLiteral("secret7"));
    page->passwordWidget()->confirmationLine()->widget()->setFocus(Qt::OtherFocusReason);
    EXPECT_FALSE(page->leave(HelperLeaveReason::Finish));
    EXPECT_TRUE(holdsFocus(page->usernameWidget())) << "focus on " << focusedName();

    page->usernameWidget()->lineEdit()->setText(QStringLiteral("admin"));
    page->passwordWidget()->confirmationLine()->widget()->setText(QStringLiteral("secret8"));
    page->usernameWidget()->lineEdit()->setFocus(Qt::OtherFocusReason);
    EXPECT_FALSE(page->leave(HelperLeaveReason::Finish));
    EXPECT_TRUE(holdsFocus(page->passwordWidget())) << "focus on " << focusedName();
    EXPECT_FALSE(holdsFocus(page->usernameWidget()));
    EXPECT_TRUE(controller->recorded().setPasswords.empty()) << "nothing refused is sent";
}

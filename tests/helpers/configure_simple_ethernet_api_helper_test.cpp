// "Configure Simple Ethernet API..." on an activated engine with a real project: the texts, the
// rows hidden until their switches are on, the port limits and defaults, a commit of the shown
// values as one step whose undo and redo alternate, switching off storing only that, an
// unchanged commit pushing nothing, the command's validity (ports from 1024, a change needed)
// and the addresses stored as given, and the launch action opening the helper.
#include "appengine/engine_project_test.h"

#include "helpers/configure_simple_ethernet_api_helper.h"
#include "helpers/configure_simple_ethernet_api_page.h"
#include "helpers/helper_launch_actions.h"
#include "helpers/helper_launch_actions_service.h"

#include "commands/configure_simple_ethernet_api_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "widgets/switch_control.h"
#include "widgets/tovik_title_label.h"

#include "zelkor_widgets/input/ip_address_edit.h"

#include "appengine/helper_launch_action_access.h"

#include "model/simple_ethernet_api_settings.h"

#include "archive/const_object_ptr.h"

#include "support/event_wait.h"

#include <QAction>
#include <QApplication>
#include <QHostAddress>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace EthernetApiTests {
namespace {

// The launch action's index.
constexpr int ethernetApiAction = 12;

class EthernetApiTest : public EngineTest::EngineProjectTest
{
protected:
    void registerServices() override
    {
        registerUndoEngineServices();
        registerHelperLaunchActionsService();
    }
    void SetUp() override
    {
        EngineTest::EngineProjectTest::SetUp();
        activate();
    }
    void TearDown() override
    {
        if (helper && helper->isVisible())
            helper->reject();
        helper.reset();
        EngineTest::EngineProjectTest::TearDown();
    }
    static SimpleEthernetApiSettings stored()
    {
        const auto settings = Archive::ConstObjectPtr<SimpleEthernetApiSettings>::find(
            SimpleEthernetApiSettings::singletonId);
        return settings ? *settings : SimpleEthernetApiSettings();
    }
    void openHelper()
    {
        helper = std::make_unique<ConfigureSimpleEthernetApiHelper>(*engine, nullptr);
        helper->resize(900, 800);
        helper->open();
        QApplication::processEvents();
        page = helper->apiPage();
    }
    void commitAndClose()
    {
        ASSERT_TRUE(eventsUntil([&] { return helper->finishButton()->isEnabled(); }));
        QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
        ASSERT_TRUE(eventsUntil([&] { return !helper->isVisible(); }));
    }
    QStringList visibleTexts() const
    {
        QStringList texts;
        for (const QLabel* label : page->findChildren<QLabel*>())
            if (label->isVisible())
                texts << label->text();
        return texts;
    }

    std::unique_ptr<ConfigureSimpleEthernetApiHelper> helper;
    ConfigureSimpleEthernetApiPage* page = nullptr;
};

TEST_F(EthernetApiTest, RowsShowWithTheirSwitchesAndPortsStartAt1025)
{
    openHelper();
    EXPECT_EQ(helper->title(), QStringLiteral("Configure the Ethernet API"));
    EXPECT_EQ(helper->finishButton()->text(), QStringLiteral("Commit"));
    QStringList texts = visibleTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Configure the Ethernet API")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Enable the Ethernet API?")));
    EXPECT_TRUE(texts.contains(
        QStringLiteral("Note that the Ethernet API is not secured and should only be used on "
                       "networks with other security measures.")));
    EXPECT_FALSE(texts.contains(QStringLiteral("UDP port to listen on")));
    EXPECT_FALSE(page->settingsContainer()->isVisible());

    QTest::mouseClick(page->enableSwitch(), Qt::LeftButton);
    EXPECT_TRUE(page->enableSwitch()->isChecked());
    EXPECT_TRUE(page->listenPortBox()->isVisible());
    EXPECT_FALSE(page->feedbackContainer()->isVisible());
    texts = visibleTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("UDP port to listen on")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Send feedback data?")));
    QTest::mouseClick(page->feedbackSwitch(), Qt::LeftButton);
    EXPECT_TRUE(page->addressEdit()->isVisible());
    texts = visibleTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("IP address to send feedback to")));
    EXPECT_TRUE(texts.contains(QStringLiteral("UDP port to send feedback to")));
    for (QSpinBox* box : {page->listenPortBox(), page->feedbackPortBox()}) {
        EXPECT_EQ(box->minimum(), 1024);
        EXPECT_EQ(box->maximum(), 65535);
        EXPECT_EQ(box->value(), 1025);
    }
    // Typed past the limit, the value stays in range.
    QLineEdit* edit = page->listenPortBox()->findChild<QLineEdit*>();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("99999"));
    EXPECT_LE(page->listenPortBox()->value(), 65535);
    QTest::mouseClick(page->enableSwitch(), Qt::LeftButton);
    EXPECT_FALSE(page->settingsContainer()->isVisible());
}

TEST_F(EthernetApiTest, CommitIsOneStepAndSwitchingOffKeepsThePorts)
{
    QUndoStack& stack = engineUndoManager(*engine)->projectStack();
    openHelper();
    QTest::mouseClick(page->enableSwitch(), Qt::LeftButton);
    page->listenPortBox()->setValue(4000);
    QTest::mouseClick(page->feedbackSwitch(), Qt::LeftButton);
    page->addressEdit()->setAddress(0xC0A80A05u);
    page->feedbackPortBox()->setValue(5000);
    const int steps = stack.count();
    commitAndClose();
    ASSERT_EQ(stack.count(), steps + 1);
    EXPECT_EQ(stack.undoText(), QStringLiteral("Configure Simple Ethernet API"));
    SimpleEthernetApiSettings on = stored();
    EXPECT_TRUE(on.enabled);
    EXPECT_EQ(on.listenPort, 4000);
    EXPECT_TRUE(on.feedbackEnabled);
    EXPECT_EQ(on.feedbackAddress, 0xC0A80A05u);
    EXPECT_EQ(on.feedbackPort, 5000);
    // Undo and redo alternate between the two states.
    for (int round = 0; round < 2; ++round) {
        stack.undo();
        EXPECT_EQ(stored(), SimpleEthernetApiSettings());
        stack.redo();
        EXPECT_EQ(stored(), on);
    }

    // Off: only `enabled` changes, and the ports come back when it is switched on.
    openHelper();
    EXPECT_TRUE(page->settingsContainer()->isVisible());
    QTest::mouseClick(page->enableSwitch(), Qt::LeftButton);
    commitAndClose();
    SimpleEthernetApiSettings off = on;
    off.enabled = false;
    EXPECT_EQ(stored(), off);
    openHelper();
    EXPECT_FALSE(page->settingsContainer()->isVisible());
    QTest::mouseClick(page->enableSwitch(), Qt::LeftButton);
    EXPECT_EQ(page->listenPortBox()->value(), 4000);
    EXPECT_TRUE(page->feedbackSwitch()->isChecked());
    EXPECT_EQ(page->feedbackPortBox()->value(), 5000);
    EXPECT_EQ(page->addressEdit()->address(), 0xC0A80A05u);

    // Unchanged: nothing is pushed and the helper still closes.
    helper->reject();
    openHelper();
    const int before = stack.count();
    commitAndClose();
    EXPECT_EQ(stack.count(), before);
}

// The feedback address typed over the one shown is the one stored; an unfinished one keeps
// Commit disabled, and switching feedback off lets the rest be committed.
TEST_F(EthernetApiTest, CommitWaitsForAWholeFeedbackAddressAndStoresTheOneTyped)
{
    struct Case
    {
        const char* keys;
        bool whole;
    };
    const Case cases[] = {
        {"10.78.0.1", true},
        {"10.78.0.256", false},
        {"10.78..1", false},
        {"10.78", false},
    };
    for (const Case& c : cases) {
        openHelper();
        if (!page->enableSwitch()->isChecked())
            QTest::mouseClick(page->enableSwitch(), Qt::LeftButton);
        if (!page->feedbackSwitch()->isChecked())
            QTest::mouseClick(page->feedbackSwitch(), Qt::LeftButton);
        page->addressEdit()->setAddress(0xC0A80A05u);
        page->addressEdit()->setFocus();
        QTest::keyClick(page->addressEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(page->addressEdit(), QString::fromLatin1(c.keys));
        QApplication::processEvents();
        EXPECT_EQ(helper->finishButton()->isEnabled(), c.whole) << c.keys;
        if (c.whole) {
            commitAndClose();
            EXPECT_EQ(stored().feedbackAddress,
                      QHostAddress(QStringLiteral("10.78.0.1")).toIPv4Address());
            continue;
        }
        QTest::mouseClick(page->feedbackSwitch(), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(helper->finishButton()->isEnabled()) << c.keys << " without feedback";
        helper->reject();
    }
}

TEST_F(EthernetApiTest, TheCommandNeedsAChangeAndPortsFrom1024)
{
    struct Case
    {
        const char* what;
        std::optional<bool> enabled;
        std::optional<std::uint16_t> listenPort;
        std::optional<std::uint16_t> feedbackPort;
        std::optional<std::uint32_t> address;
        bool valid;
    };
    const Case cases[] = {
        {"nothing differs", false, std::nullopt, std::nullopt, std::nullopt, false},
        {"same port", std::nullopt, 1025, std::nullopt, std::nullopt, false},
        {"switched on", true, std::nullopt, std::nullopt, std::nullopt, true},
        {"listen port 1024", std::nullopt, 1024, std::nullopt, std::nullopt, true},
        {"listen port 1023", true, 1023, std::nullopt, std::nullopt, false},
        {"feedback port 1023", true, std::nullopt, 1023, std::nullopt, false},
        {"address 0.0.0.0 unchanged", std::nullopt, std::nullopt, std::nullopt, 0u, false},
        {"address 255.255.255.255", std::nullopt, std::nullopt, std::nullopt, 0xFFFFFFFFu, true},
    };
    for (const Case& c : cases) {
        ConfigureSimpleEthernetApiCommand command(*engine);
        command.enabled = c.enabled;
        command.listenPort = c.listenPort;
        command.feedbackPort = c.feedbackPort;
        command.feedbackAddress = c.address;
        EXPECT_EQ(command.prepare(), c.valid) << c.what;
    }
    auto command = std::make_unique<ConfigureSimpleEthernetApiCommand>(*engine);
    command->feedbackAddress = 0xFFFFFFFFu;
    ASSERT_TRUE(engineUndoManager(*engine)->push(command));
    EXPECT_EQ(stored().feedbackAddress, 0xFFFFFFFFu);
}

TEST_F(EthernetApiTest, TheLaunchActionOpensTheHelper)
{
    HelperLaunchActions& actions = *engineHelperLaunchActions(*engine);
    QAction* launch = actions.action(ethernetApiAction);
    ASSERT_NE(launch, nullptr);
    EXPECT_TRUE(actions.isAvailable(ethernetApiAction));
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* opened = qobject_cast<ConfigureSimpleEthernetApiHelper*>(top);
                opened && opened->isVisible()) {
                seen = true;
                opened->reject();
            }
    });
    poll.start(5);
    launch->setVisible(true);
    launch->trigger();
    EXPECT_TRUE(eventsUntil([&] { return seen; }));
}

} // namespace
} // namespace EthernetApiTests

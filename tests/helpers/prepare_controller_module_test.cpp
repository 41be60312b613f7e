// The controller preparation module in a helper of its own, against the simulated controller
// program in a network namespace of its own, found by discovery across a veth pair: a new
// controller on a network that does not suit this computer and running other firmware is taken
// through its three tasks with real clicks and typed credentials, each ending on the controller;
// firmware failures, Back and Cancel on the step pages, a controller that never comes back, and a
// controller known only through the remote site. Without root the namespace tests skip.
#include "helpers/configure_device_network_page.h"
#include "helpers/configure_node_checklist_page.h"
#include "helpers/node_login_page.h"
#include "helpers/prepare_controller_helper_module.h"
#include "helpers/reload_firmware_page.h"
#include "helpers/security_initialisation_page.h"
#include "helpers/wait_for_predicate_page.h"

#include "network/node_configuration_checklist.h"
#include "network/node_controller.h"
#include "network/node_editor.h"

#include "protocols/login_digest.h"
#include "protocols/network_interfaces.h"
#include "protocols/network_scope_guard.h"

#include "widgets/card_button.h"
#include "widgets/util/helper/helper_widget.h"

#include "support/event_wait.h"
#include "support/helper_overlays.h"
#include "support/log_recorder.h"
#include "support/namespace_controller.h"
#include "support/preparation_steps.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace PrepareControllerModuleTesting {

using helper_overlays::answerOverlay;
using helper_overlays::OverlayAnswer;

const char* const moduleSaltHex = "505152535455565758595a5b5c5d5e5f606162636465666768696a6b6c6d";

QByteArray moduleSalt()
{
    return QByteArray::fromHex(moduleSaltHex);
}

// The simulated controller's arguments: a new controller on a /32 network running firmware
// 1.0.0, reachable by datagram with its multicast key, plus the further options.
QStringList needyController(const QString& serial, const QStringList& more = {})
{
    return QStringList{QStringLiteral("--serial"),
                       serial,
                       QStringLiteral("--uninitialised"),
                       QStringLiteral("--subnet"),
                       QStringLiteral("32"),
                       QStringLiteral("--version"),
                       QStringLiteral("1.0.0"),
                       QStringLiteral("--multicast-key"),
                       QStringLiteral("77"),
                       QStringLiteral("--salt"),
                       QString::fromLatin1(moduleSaltHex),
                       QStringLiteral("--reboot-ms"),
                       QStringLiteral("300")} +
           more;
}

// A helper holding nothing but the module, shown at its checklist.
class PreparingHelper
{
public:
    PreparingHelper(NodeController& nodes, const NodeKey& key)
        : helper(nullptr), module(new PrepareControllerHelperModule(&helper, nodes))
    {
        module->setFirstPageButtonMask(HelperNavigation::Back | HelperNavigation::Finish |
                                       HelperNavigation::Cancel);
        helper.retranslate();
        module->setNodeKey(key);
        helper.resize(800, 640);
        QObject::connect(&helper, &HelperWidget::pageChanged, [this](HelperPageId id) {
            for (int key = PrepareControllerHelperModule::ChecklistPage;
                 key <= PrepareControllerHelperModule::RebootWaitPage; ++key)
                if (module->pageId(key) == id)
                    m_shown.push_back(key);
        });
        module->start();
        helper.open();
    }

    // The module keys of the pages shown so far, in order.
    std::vector<int> shownKeys() const { return m_shown; }

    HelperPage* current() const { return helper.getCurrentPage(); }
    bool on(int key) const { return current() && helper.pageId(current()) == module->pageId(key); }
    bool reaches(int key, int milliseconds = 20000)
    {
        return eventsUntil([&] { return on(key); }, milliseconds);
    }
    // The card of the step, clicked.
    void clickCard(std::uint32_t step)
    {
        QTest::mouseClick(module->checklistPage()->card(step), Qt::LeftButton);
    }
    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    HelperWidget helper;
    PrepareControllerHelperModule* module;

private:
    std::vector<int> m_shown;
};

class PrepareControllerModuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        network = std::make_unique<NamespacePair>();
        if (!network->isReady())
            GTEST_SKIP() << network->reason().toStdString();
        NetworkInterfaces::clear();
        NetworkInterfaces::refresh();
        nodes = std::make_unique<NodeController>();
        nodes->setLoginSaltSource(moduleSalt);
        nodes->start();
    }
    void TearDown() override
    {
        if (nodes)
            nodes->stop();
        nodes.reset();
        network.reset();
        NetworkInterfaces::clear();
    }

    // The controller started and found.
    std::unique_ptr<NamespaceController> startController(const QStringList& arguments,
                                                         const NodeKey& key)
    {
        auto controller = std::make_unique<NamespaceController>(*network, arguments);
        if (!controller->started() || !eventsUntil([&] { return nodes->hasNode(key); }, 30000))
            return nullptr;
        return controller;
    }

    const NetworkScopeGuard everywhere{NetworkScope::All};
    std::unique_ptr<NamespacePair> network;
    std::unique_ptr<NodeController> nodes;
};

} // namespace PrepareControllerModuleTesting

using namespace PrepareControllerModuleTesting;

TEST_F(PrepareControllerModuleTest, ANewControllerElsewhereIsTakenThroughItsThreeTasks)
{
    const FirmwareImageFolder firmware;
    const NodeKey key(7, QStringLiteral("7501"));
    auto controller = startController(needyController(key.serial), key);
    ASSERT_TRUE(controller) << "found";
    const LogRecorder log;
    PreparingHelper run(*nodes, key);
    PrepareControllerHelperModule& module = *run.module;
    NodeConfigurationChecklist& checklist = module.checklist();
    ASSERT_TRUE(run.on(PrepareControllerHelperModule::ChecklistPage));
    EXPECT_EQ(checklist.needed(), 0x7u);
    EXPECT_FALSE(module.isReady());

    // Security: the account typed, Commit, the wait until the controller says it is initialised.
    run.clickCard(NodeConfigurationChecklist::InitialiseSecurity);
    ASSERT_TRUE(run.on(PrepareControllerHelperModule::SecurityPage));
    typeSecurityAccount(*module.securityPage(), QStringLiteral("admin"), QStringLiteral("secret7"));
    run.click(run.helper.finishButton());
    ASSERT_TRUE(run.reaches(PrepareControllerHelperModule::ChecklistPage))
        << controller->transcript();
    EXPECT_EQ(checklist.remaining(), 0x6u);
    ConfigureNodeChecklistPage& cards = *module.checklistPage();
    CardButton* security = cards.card(NodeConfigurationChecklist::InitialiseSecurity);
    EXPECT_EQ(security->text(), QStringLiteral("The security has been initialised."));
    EXPECT_EQ(security->icon().cacheKey(), cards.doneIcon().cacheKey());
    EXPECT_TRUE(cards.isHighlighted(NodeConfigurationChecklist::FixNetworkSettings));
    EXPECT_FALSE(cards.isHighlighted(NodeConfigurationChecklist::InitialiseSecurity));

    // Network: the login first, then the page; the mask typed makes it this network.
    run.clickCard(NodeConfigurationChecklist::FixNetworkSettings);
    ASSERT_TRUE(run.on(PrepareControllerHelperModule::LoginPage));
    EXPECT_TRUE(helper_overlays::overlayTexts(module.loginPage())
                    .contains(QStringLiteral("You must log in to configure the Tessaro Control.")));
    typeNodeLogin(*module.loginPage(), QStringLiteral("admin"), QStringLiteral("secret7"));
    run.click(run.helper.nextButton());
    ASSERT_TRUE(run.on(PrepareControllerHelperModule::NetworkPage)) << controller->transcript();
    EXPECT_TRUE(module.networkPage()->warningLabel()->isVisible());
    EXPECT_EQ(module.networkPage()->warningLabel()->text(),
              QStringLiteral("Tessaro Control (7501) is on a different network."));
    EXPECT_FALSE(module.networkPage()->dnsContainer()->isVisible());
    ASSERT_TRUE(chooseNetmask(*module.networkPage(), QStringLiteral("255.255.255.0")));
    run.click(run.helper.finishButton());
    ASSERT_TRUE(run.reaches(PrepareControllerHelperModule::ChecklistPage))
        << controller->transcript();
    EXPECT_TRUE(eventsUntil([&] { return checklist.remaining() == 0x4u; }));

    // Firmware: no second login; the reboot wait ends when the controller is back.
    run.clickCard(NodeConfigurationChecklist::ReloadFirmware);
    EXPECT_FALSE(run.on(PrepareControllerHelperModule::LoginPage));
    ASSERT_TRUE(run.reaches(PrepareControllerHelperModule::ChecklistPage, 60000))
        << controller->transcript();
    EXPECT_TRUE(eventsUntil([&] { return module.isReady(); }, 30000)) << controller->transcript();
    EXPECT_EQ(controller->linesStartingWith({"security", "configuration", "firmware"}),
              (QList<QByteArray>{"security admin", "configuration 24", "firmware 65552"}));
    EXPECT_EQ(run.shownKeys(), (std::vector<int>{0, 1, 2, 0, 3, 4, 5, 0, 6, 7, 0}));
    const auto shows = [&](int key, const QString& text) {
        return helper_overlays::overlayTexts(module.waitPage(key)).contains(text);
    };
    EXPECT_TRUE(shows(PrepareControllerHelperModule::SecurityWaitPage,
                      QStringLiteral("Initialising security...")));
    EXPECT_TRUE(shows(PrepareControllerHelperModule::NetworkWaitPage,
                      QStringLiteral("Configuring network...")));
    EXPECT_TRUE(shows(PrepareControllerHelperModule::RebootWaitPage,
                      QStringLiteral("Waiting for Tessaro Control (7501) to reboot...")));
    EXPECT_TRUE(shows(PrepareControllerHelperModule::RebootWaitPage,
                      QStringLiteral("This might take a little while.")));
    EXPECT_TRUE(run.helper.isVisible()) << "the owner's Finish closes it, not the module";

    // Nothing of the password is logged, neither as typed nor as its digest.
    EXPECT_GT(log.count(), 0u);
    const QByteArray digest = passwordDigest(QStringLiteral("secret7"), moduleSalt());
    for (const QString& secret : {QStringLiteral("secret7"), QString::fromLatin1(digest.toHex()),
                                  QString::fromLatin1(digest.toBase64())})
        EXPECT_FALSE(log.saw(secret)) << secret.toStdString();
}

TEST_F(PrepareControllerModuleTest, CancelOnAStepPageOnlyAbandonsThatStep)
{
    const FirmwareImageFolder firmware;
    const NodeKey key(7, QStringLiteral("7511"));
    auto controller =
        startController(needyController(key.serial, {QStringLiteral("--upload-silent")}), key);
    ASSERT_TRUE(controller) << "found";
    PreparingHelper run(*nodes, key);
    PrepareControllerHelperModule& module = *run.module;
    const auto cancelled = [&](const char* page) {
        run.click(run.helper.cancelButton());
        EXPECT_TRUE(run.on(PrepareControllerHelperModule::ChecklistPage)) << page;
        EXPECT_TRUE(run.helper.isVisible()) << page;
    };

    run.clickCard(NodeConfigurationChecklist::InitialiseSecurity);
    cancelled("security");
    EXPECT_EQ(controller->count("security"), 0);
    run.clickCard(NodeConfigurationChecklist::InitialiseSecurity);
    typeSecurityAccount(*module.securityPage(), QStringLiteral("admin"), QStringLiteral("secret7"));
    run.click(run.helper.finishButton());
    ASSERT_TRUE(run.reaches(PrepareControllerHelperModule::ChecklistPage));

    run.clickCard(NodeConfigurationChecklist::FixNetworkSettings);
    ASSERT_TRUE(run.on(PrepareControllerHelperModule::LoginPage));
    cancelled("login");
    run.clickCard(NodeConfigurationChecklist::FixNetworkSettings);
    typeNodeLogin(*module.loginPage(), QStringLiteral("admin"), QStringLiteral("secret7"));
    run.click(run.helper.nextButton());
    ASSERT_TRUE(run.on(PrepareControllerHelperModule::NetworkPage));
    ASSERT_TRUE(chooseNetmask(*module.networkPage(), QStringLiteral("255.255.255.0")));
    cancelled("network");
    EXPECT_EQ(controller->count("configuration"), 0) << "Cancel sends nothing";
    EXPECT_EQ(module.checklist().nextStep(), NodeConfigurationChecklist::FixNetworkSettings);

    // Logged in now: the network page comes at once.
    run.clickCard(NodeConfigurationChecklist::FixNetworkSettings);
    ASSERT_TRUE(run.on(PrepareControllerHelperModule::NetworkPage));
    ASSERT_TRUE(chooseNetmask(*module.networkPage(), QStringLiteral("255.255.255.0")));
    run.click(run.helper.finishButton());
    ASSERT_TRUE(run.reaches(PrepareControllerHelperModule::ChecklistPage));
    ASSERT_TRUE(eventsUntil([&] {
        return module.checklist().nextStep() == NodeConfigurationChecklist::ReloadFirmware;
    }));

    // The firmware page while its upload runs unanswered (the upload waits in the page's own
    // event loop, where the timer cancels it).
    helper_overlays::OverlaySequence notices;
    notices.click = QStringLiteral("Ok");
    helper_overlays::answerEveryOverlay(notices);
    bool uploading = false;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (uploading || !(nodes->getNodeInfo(key).flags & NodeInfo::Uploading))
            return;
        uploading = true;
        EXPECT_TRUE(run.on(PrepareControllerHelperModule::FirmwarePage));
        cancelled("firmware");
    });
    watch.start();
    run.clickCard(NodeConfigurationChecklist::ReloadFirmware);
    ASSERT_TRUE(eventsUntil([&] { return uploading; }, 30000));
    EXPECT_TRUE(notices.texts.empty()) << "a cancelled reload reports nothing";
    EXPECT_TRUE(eventsUntil([&] { return !(nodes->getNodeInfo(key).flags & NodeInfo::Uploading); }))
        << "the upload is aborted";
    EXPECT_EQ(module.checklist().nextStep(), NodeConfigurationChecklist::ReloadFirmware);
    EXPECT_EQ(controller->count("firmware"), 0);
}

// A controller on this network with an account, needing only its firmware: too old for a
// session, it takes the login by datagram with its multicast key.
QStringList firmwareOnlyController(const QString& serial, const QStringList& more = {})
{
    return QStringList{QStringLiteral("--serial"),        serial,
                       QStringLiteral("--subnet"),        QStringLiteral("24"),
                       QStringLiteral("--version"),       QStringLiteral("1.0.0"),
                       QStringLiteral("--user"),          QStringLiteral("admin:secret7:7"),
                       QStringLiteral("--salt"),          QString::fromLatin1(moduleSaltHex),
                       QStringLiteral("--multicast-key"), QStringLiteral("77")} +
           more;
}

// Logs in from the firmware card; true once the firmware page is current.
bool startFirmwareStep(PreparingHelper& run)
{
    run.clickCard(NodeConfigurationChecklist::ReloadFirmware);
    if (!run.on(PrepareControllerHelperModule::LoginPage))
        return false;
    EXPECT_TRUE(helper_overlays::overlayTexts(run.module->loginPage())
                    .contains(QStringLiteral("You must log in to reload the firmware.")));
    typeNodeLogin(*run.module->loginPage(), QStringLiteral("admin"), QStringLiteral("secret7"));
    run.click(run.helper.nextButton());
    return run.on(PrepareControllerHelperModule::FirmwarePage);
}

TEST_F(PrepareControllerModuleTest, AFailedFirmwareReloadIsReportedOnceAndTheChecklistReturns)
{
    struct Case
    {
        const char* serial;
        bool image;
        QStringList options;
        std::vector<QStringList> notices;
    };
    const QString failed = QStringLiteral("The firmware reload failed.");
    const std::vector<Case> cases = {
        {"7521",
         true,
         {QStringLiteral("--upload-silent")},
         {{failed, QStringLiteral("The upload timed out.")}}},
        {"7522", false, {}, {{QStringLiteral("The firmware file was not found.")}, {failed}}},
        // The controller refuses, then rejects, the image with its first acknowledgement.
        {"7523",
         true,
         {QStringLiteral("--ack"), QStringLiteral("9223372036854775806")},
         {{failed, QStringLiteral("There was a remote error.")}}},
        {"7524",
         true,
         {QStringLiteral("--ack"), QStringLiteral("9223372036854775805")},
         {{failed, QStringLiteral("There was a remote error.")}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.serial);
        const FirmwareImageFolder firmware(test.image ? 64 * 1024 : 0);
        const NodeKey key(7, QString::fromLatin1(test.serial));
        auto controller = startController(firmwareOnlyController(key.serial, test.options), key);
        ASSERT_TRUE(controller) << "found";
        PreparingHelper run(*nodes, key);
        ASSERT_EQ(run.module->checklist().needed(), NodeConfigurationChecklist::ReloadFirmware);
        helper_overlays::OverlaySequence notices;
        notices.click = QStringLiteral("Ok");
        helper_overlays::answerEveryOverlay(notices);
        ASSERT_TRUE(startFirmwareStep(run));
        ASSERT_TRUE(run.reaches(PrepareControllerHelperModule::ChecklistPage, 60000));
        ASSERT_EQ(notices.texts.size(), test.notices.size());
        for (std::size_t i = 0; i < test.notices.size(); ++i)
            for (const QString& text : test.notices[i])
                EXPECT_TRUE(notices.texts[i].contains(text))
                    << notices.texts[i].join('|').toStdString();
        // The reason of a missing image is empty: only the title and the button's text.
        if (!test.image)
            for (const QString& text : notices.texts.back())
                EXPECT_TRUE(text.isEmpty() || text == failed || text == QStringLiteral("Ok"))
                    << text.toStdString();
        EXPECT_TRUE(run.helper.isVisible());
        EXPECT_EQ(run.module->checklist().nextStep(), NodeConfigurationChecklist::ReloadFirmware);
        EXPECT_EQ(controller->count("firmware"), 0);
    }
}

TEST_F(PrepareControllerModuleTest, ASilentRebootKeepsTheWaitUntilBackOrCancelAndTheLoopTurns)
{
    const FirmwareImageFolder firmware;
    const std::pair<const char*, bool> cases[] = {{"7531", true}, {"7532", false}};
    for (const auto& [serial, byBack] : cases) {
        SCOPED_TRACE(serial);
        const bool back = byBack;
        const NodeKey key(7, QString::fromLatin1(serial));
        auto controller =
            // Silent far longer than the test needs, short enough that a wait which never
            // yields ends in a failure rather than in ctest's time-out.
            startController(firmwareOnlyController(key.serial, {QStringLiteral("--reboot-ms"),
                                                                QStringLiteral("60000")}),
                            key);
        ASSERT_TRUE(controller) << "found";
        PreparingHelper run(*nodes, key);
        // A failed transfer on a busy host shows a notice that waits for its button: answered, so
        // that the test fails on it instead of waiting for ever.
        helper_overlays::OverlaySequence notices;
        notices.click = QStringLiteral("Ok");
        helper_overlays::answerEveryOverlay(notices);
        // The wait goes on while the event loop turns: a timer keeps firing inside the wait
        // page's own loop (which may begin within the same pass of events as the page), counts
        // once the firmware is in and the page waits, then leaves by Back or Cancel.
        int ticks = 0;
        QTimer tick;
        tick.setInterval(20);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            if (!run.on(PrepareControllerHelperModule::RebootWaitPage) ||
                controller->count("firmware") == 0)
                return;
            if (++ticks == 25)
                run.click(back ? run.helper.backButton() : run.helper.cancelButton());
        });
        tick.start();
        ASSERT_TRUE(startFirmwareStep(run));
        EXPECT_TRUE(run.reaches(PrepareControllerHelperModule::ChecklistPage, 90000))
            << (notices.texts.empty() ? std::string() : notices.texts[0].join('|').toStdString());
        tick.stop();
        EXPECT_GE(ticks, 25);
        EXPECT_TRUE(run.helper.isVisible());
        EXPECT_EQ(run.shownKeys(), (std::vector<int>{0, 3, 6, 7, 0}));
        EXPECT_FALSE(run.module->isReady());
        EXPECT_TRUE(notices.texts.empty());
    }
}

TEST(PrepareControllerModule, AControllerKnownOnlyThroughTheRemoteSiteIsReady)
{
    NodeController nodes;
    HelperWidget helper(nullptr);
    auto* module = new PrepareControllerHelperModule(&helper, nodes);
    EXPECT_TRUE(module->isReady()) << "no controller chosen";
    const NodeKey key(7, QStringLiteral("7541"));
    RemoteSiteInfo site;
    site.siteId = QStringLiteral("site-1");
    site.deviceId = QStringLiteral("device-1");
    site.online = 1;
    // Old firmware and no local address: nothing of it can be prepared from here.
    nodes.addRemoteSiteNode(key, 0, {1, 0, 0, 0}, 0, site);
    ASSERT_TRUE(nodes.hasNode(key));
    module->setNodeKey(key);
    EXPECT_FALSE(module->editor().isLocal());
    EXPECT_EQ(module->checklist().needed(), 0u);
    EXPECT_TRUE(module->isReady());

    // A local controller that is not known: not ready.
    module->setNodeKey(NodeKey(7, QStringLiteral("7542")));
    EXPECT_FALSE(module->isReady());
}

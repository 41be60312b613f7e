// Preparing a new controller on the way to a new project, in the program as main builds it,
// inside a network namespace of its own: the simulated controller answers from a second one
// across a veth pair as a controller fresh from the box would, uninitialised, on a /32 network
// and with old firmware. From the landing page New and the helper's own Next buttons lead to
// the Device step, where the user checks that controller: Finish from an earlier step says it
// needs configuring and returns to the Device step; Next shows its checklist, and the user works
// through its three tasks with clicks and typed credentials (the account, the login, the subnet
// mask, the firmware), each ending on the controller, which prints them in that order. Finish
// then creates the project with that controller; no password reaches a log or an undo text.
#include "program_road.h"

#include "protocols/network_namespace.h"
#include "protocols/network_scope_guard.h"

#include "support/helper_overlays.h"
#include "support/log_recorder.h"
#include "support/namespace_controller.h"
#include "support/preparation_steps.h"

#include "helpers/configure_node_checklist_page.h"
#include "helpers/new_project_controller_page.h"
#include "helpers/new_project_helper.h"
#include "helpers/prepare_controller_helper_module.h"

#include "network/node_configuration_checklist.h"
#include "network/node_controller.h"
#include "network/node_controller_service.h"

#include "widgets/card_button.h"
#include "widgets/tovik_gui.h"

#include "commands/tovik_undo_manager.h"

#include "appengine/tovik_app_engine.h"

#include "model/controller.h"
#include "zelkor_core/app/archive_project.h"

#include "archive/const_object_ptr.h"

#include <QListView>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <optional>

namespace ControllerPreparationRoad {

using namespace EndToEnd;

const char* const roadSalt = "707172737475767778797a7b7c7d7e7f808182838485868788898a8b8c8d";
const char* const roadPassword = "Road-Secret-4811";

// The visible landing-page card that triggers New.
CardButton* newProjectCard(QWidget& window)
{
    for (CardButton* card : window.findChildren<CardButton*>())
        if (card->defaultAction() == ZelkorApp::action(ZelkorApp::NewAction) && card->isVisible())
            return card;
    return nullptr;
}

// What the user saw and did in the new-project helper.
struct HelperRun
{
    bool onDevice = false;
    bool checked = false;
    bool finishOffered = true;
    std::optional<QStringList> notice;
    bool backOnDevice = false;
    bool checklistShown = false;
    std::uint32_t needed = 0;
    bool securityDone = false;
    bool networkDone = false;
    bool firmwareDone = false;
    bool ready = false;
};

class Walk
{
public:
    Walk(NewProjectHelper& helper, const NodeKey& key) : m_helper(helper), m_key(key) {}

    bool onPage(std::optional<HelperPageId> id) const
    {
        return m_helper.pageId(m_helper.getCurrentPage()) == id;
    }
    bool onDevice() const { return onPage(NewProjectHelper::ControllerPage); }
    bool onModule(int key) const { return onPage(module().pageId(key)); }
    PrepareControllerHelperModule& module() const { return *m_helper.prepareModule(); }
    void click(QPushButton* button) const { QTest::mouseClick(button, Qt::LeftButton); }
    void clickCard(std::uint32_t step) const
    {
        QTest::mouseClick(module().checklistPage()->card(step), Qt::LeftButton);
    }
    bool backOnChecklist(int milliseconds = 60000) const
    {
        return AppRun::waitUntil(
            [&] { return onModule(PrepareControllerHelperModule::ChecklistPage); }, milliseconds);
    }

    void run(HelperRun& seen) const
    {
        for (int step = 0; step < 8 && !onDevice(); ++step)
            click(m_helper.nextButton());
        seen.onDevice = onDevice();
        NewProjectControllerPage& page = *m_helper.controllerPage();
        if (!seen.onDevice || !AppRun::waitUntil([&] { return page.deviceCount() == 1; }, 30000))
            return;
        QListView* view = page.view();
        const QRect card = view->visualRect(page.deviceIndex(0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(card.left() + 20, card.center().y()));
        seen.checked = page.checkedDevice() == m_key;
        seen.finishOffered = m_helper.finishButton()->isEnabled();
        if (!seen.checked)
            return;
        finishFromTheProfile(seen);
        if (!seen.backOnDevice)
            return;
        click(m_helper.nextButton());
        seen.checklistShown = onModule(PrepareControllerHelperModule::ChecklistPage);
        seen.needed = module().checklist().needed();
        if (seen.checklistShown && seen.needed == 0x7)
            prepare(seen);
        seen.ready = AppRun::waitUntil([&] { return module().isReady(); }, 30000);
        click(m_helper.finishButton());
    }

private:
    // Back to the profile and Finish there: the notice, then the Device step again.
    void finishFromTheProfile(HelperRun& seen) const
    {
        for (int step = 0; step < 8 && !onPage(NewProjectHelper::ProfilePage); ++step)
            click(m_helper.backButton());
        helper_overlays::OverlayAnswer answer;
        answer.click = QStringLiteral("Ok");
        helper_overlays::answerOverlay(answer);
        click(m_helper.finishButton());
        AppRun::waitUntil([&] { return answer.shown; }, 10000);
        if (answer.shown)
            seen.notice = answer.texts;
        seen.backOnDevice = onDevice() && m_helper.isVisible();
    }

    void prepare(HelperRun& seen) const
    {
        const QString user = QStringLiteral("road");
        const QString password = QString::fromLatin1(roadPassword);
        clickCard(NodeConfigurationChecklist::InitialiseSecurity);
        if (!onModule(PrepareControllerHelperModule::SecurityPage))
            return;
        typeSecurityAccount(*module().securityPage(), user, password);
        click(m_helper.finishButton());
        seen.securityDone = backOnChecklist();

        clickCard(NodeConfigurationChecklist::FixNetworkSettings);
        if (!seen.securityDone || !onModule(PrepareControllerHelperModule::LoginPage))
            return;
        typeNodeLogin(*module().loginPage(), user, password);
        click(m_helper.nextButton());
        if (!onModule(PrepareControllerHelperModule::NetworkPage) ||
            !chooseNetmask(*module().networkPage(), QStringLiteral("255.255.255.0")))
            return;
        click(m_helper.finishButton());
        seen.networkDone = backOnChecklist() && AppRun::waitUntil([&] {
                               return module().checklist().nextStep() ==
                                      NodeConfigurationChecklist::ReloadFirmware;
                           });

        clickCard(NodeConfigurationChecklist::ReloadFirmware);
        seen.firmwareDone = seen.networkDone && backOnChecklist();
    }

    NewProjectHelper& m_helper;
    NodeKey m_key;
};

} // namespace ControllerPreparationRoad

using namespace ControllerPreparationRoad;

TEST(ControllerPreparationRoadTest, ANewControllerIsPreparedFromTheDeviceStepAndRunsTheNewProject)
{
    NamespacePair network;
    if (!network.isReady())
        GTEST_SKIP() << network.reason().toStdString();
    const QByteArray ci = qgetenv("CI");
    const NetworkScopeEnvironment scope(qEnvironmentVariableIsSet("CI") ? ci.constData() : nullptr,
                                        "all");
    const LogRecorder log;
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    // The program registered its firmware folder; the image is the test's.
    const FirmwareImageFolder firmware;
    NamespaceController controller(
        network,
        {QStringLiteral("--serial"), QStringLiteral("4811"), QStringLiteral("--uninitialised"),
         QStringLiteral("--subnet"), QStringLiteral("32"), QStringLiteral("--version"),
         QStringLiteral("1.0.0"), QStringLiteral("--multicast-key"), QStringLiteral("91"),
         QStringLiteral("--salt"), QString::fromLatin1(roadSalt), QStringLiteral("--reboot-ms"),
         QStringLiteral("500")});
    ASSERT_TRUE(controller.started()) << controller.transcript();
    ASSERT_TRUE(AppRun::waitUntil([&] { return run.app->mainWindow() != nullptr; }));
    TovikAppEngine& engine = *run.app->engine();
    NodeController* nodes = engineNodeController(engine);
    ASSERT_NE(nodes, nullptr);
    nodes->setLoginSaltSource([] { return QByteArray::fromHex(roadSalt); });
    const NodeKey key(7, QStringLiteral("4811"));
    ASSERT_TRUE(AppRun::waitUntil([&] { return nodes->hasNode(key); }, 30000))
        << controller.transcript();

    HelperRun seen;
    run.helperUser.answer = [&](NewProjectHelper& helper) { Walk(helper, key).run(seen); };
    CardButton* card = newProjectCard(*run.app->mainWindow());
    ASSERT_NE(card, nullptr) << "the landing page shows New";
    QTest::mouseClick(card, Qt::LeftButton);

    ASSERT_TRUE(seen.onDevice);
    ASSERT_TRUE(seen.checked) << "a click on the card checks it";
    EXPECT_FALSE(seen.finishOffered) << "the Device step offers Next while it needs preparing";
    ASSERT_TRUE(seen.notice.has_value());
    EXPECT_TRUE(
        seen.notice->contains(QStringLiteral("The selected Tessaro Control needs configuring.")))
        << seen.notice->join('|').toStdString();
    EXPECT_TRUE(seen.backOnDevice);
    EXPECT_TRUE(seen.checklistShown);
    EXPECT_EQ(seen.needed, 0x7u);
    EXPECT_TRUE(seen.securityDone) << controller.transcript();
    EXPECT_TRUE(seen.networkDone) << controller.transcript();
    EXPECT_TRUE(seen.firmwareDone) << controller.transcript();
    EXPECT_TRUE(seen.ready) << controller.transcript();
    EXPECT_EQ(controller.linesStartingWith({"security", "configuration", "firmware"}),
              (QList<QByteArray>{"security road", "configuration 24", "firmware 65552"}));

    ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(run); }));
    endWalkthrough(engine);
    const auto made =
        Archive::ConstObjectPtr<Controller>::find(0, run.app->project()->databaseId());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->serialNumber(0), key.serial);

    // The password is in no log line and no undo text.
    EXPECT_FALSE(log.saw(QString::fromLatin1(roadPassword)));
    const QUndoStack& stack = ProgramRoad(run).undo().projectStack();
    for (int i = 0; i < stack.count(); ++i)
        EXPECT_FALSE(stack.text(i).contains(QString::fromLatin1(roadPassword)));
}

// The live output and highlight helpers as the program runs them: the engine's launch-actions
// member installs the live-output manager's helper check, and checking "Live Output" or
// "Highlight" on a project whose controller (the simulated controller in-process on 127.0.0.1)
// is not logged in or runs another project leads through the helper. The helper runs modally
// inside the action's handler; the script below drives it from the event loop.
#include "appengine/engine_project_test.h"

#include "helpers/enable_live_output_helper.h"
#include "helpers/helper_launch_actions_service.h"
#include "helpers/helper_login_widget.h"
#include "helpers/node_login_page.h"

#include "network/node_controller.h"
#include "network/node_controller_service.h"
#include "network/node_watcher.h"
#include "tests/tools/simulated_controller/simulated_controller.h"

#include "output/live_output_manager.h"

#include "patch/patch_engine_services.h"

#include "commands/project_controller.h"
#include "commands/undo_engine_services.h"

#include "widgets/password_widget.h"
#include "widgets/tovik_header_label.h"

#include "model/controller.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include "support/event_wait.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace LiveModeHelperTesting {

QByteArray liveModeSalt()
{
    return QByteArray::fromHex("3132333435363738393a3b3c3d3e3f404142434445464748494a4b4c4d4e");
}

bool showsLabel(const QWidget* page, const QString& text)
{
    const auto labels = page->findChildren<QLabel*>();
    return std::any_of(labels.begin(), labels.end(),
                       [&](const QLabel* label) { return label->text() == text; });
}

class EnableLiveOutputHelperTest : public EngineTest::EngineProjectTest
{
protected:
    void registerServices() override
    {
        registerUndoEngineServices();
        registerNodeControllerEngineServices();
        registerHelperLaunchActionsService();
        registerPatchEngineServices();
    }

    void SetUp() override
    {
        EngineTest::EngineProjectTest::SetUp();
        nodes = engineNodeController(*engine);
        ASSERT_NE(nodes, nullptr);
        nodes->setLoginSaltSource(liveModeSalt);
        {
            Archive::EditTransaction transaction(project->databaseId());
            if (!Archive::findCurrentObject<Controller>(ProjectController::id)) {
                Archive::ObjectId id = ProjectController::id;
                auto controller = Archive::ObjectPtr<Controller>::create();
                controller->setKind(7);
                Archive::addObject(getArrayIdForType<Controller>(), id, controller);
            }
            Archive::ObjectPtr<Controller>::edit(ProjectController::id)->setSerialNumber(0, serial);
            transaction.commit();
        }
        // The database carries the project's identity, as the program's open gives it.
        Archive::Database::setUuid(QUuid::createUuid(), project->databaseId());
        activate();
        live = engine->liveOutputManager();
        ASSERT_NE(live, nullptr);
    }

    void TearDown() override
    {
        simulated.reset();
        EngineTest::EngineProjectTest::TearDown();
    }

    // The simulated controller with admin/secret, running the open project or another one.
    void connectController(bool runsThisProject)
    {
        startController(runsThisProject);
        const NodeKey key(7, serial);
        ASSERT_TRUE(eventsUntil([&] { return nodes->isConnected(key); }));
        // As the project's activation does.
        live->activateProject();
        NodeWatcher status(nodes);
        status.setNodeKey(key);
        if (runsThisProject)
            ASSERT_TRUE(eventsUntil([&] {
                return live->availability() != LiveOutputManager::Unavailable;
            })) << "availability " << live->availability();
        else
            ASSERT_TRUE(eventsUntil([&] { return !status.projectUuid().isNull(); }));
    }

    // The simulated controller listening and its address given to the node controller.
    void startController(bool runsThisProject)
    {
        SimulatedController::Identity identity;
        identity.port = 0;
        identity.serial = serial;
        identity.version = QStringLiteral("2.0.3");
        identity.subnet = QStringLiteral("8");
        identity.rights = 0;
        identity.salt = liveModeSalt();
        identity.accounts.push_back({QStringLiteral("admin"), QStringLiteral("secret"), 0x7});
        identity.status.statusFlags = 0x100000;
        identity.status.projectUuid =
            runsThisProject ? Archive::Database::uuid(0) : QUuid::createUuid();
        simulated = std::make_unique<SimulatedController>(identity);
        ASSERT_TRUE(simulated->listenForSessions(QHostAddress(QHostAddress::LocalHost)));
        nodes->setDirectAddresses({QStringLiteral("127.0.0.1:%1").arg(simulated->sessionPort())});
    }

    // Triggers the action; the script runs on the helper once it is shown, modally. False when
    // no helper showed.
    bool triggerWithHelper(QAction* action, std::function<void(EnableLiveModeHelper&)> script)
    {
        bool shown = false;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* helper = qobject_cast<EnableLiveModeHelper*>(QApplication::activeModalWidget());
            if (!helper || !helper->isVisible())
                return;
            poll.stop();
            shown = true;
            script(*helper);
            if (helper->isVisible())
                helper->reject();
        });
        poll.start();
        action->trigger();
        return shown;
    }

    static HelperPageId current(const EnableLiveModeHelper& helper)
    {
        return helper.history().back().id;
    }

    // The user name and password typed into the login page and Next clicked.
    static void logInWithKeys(EnableLiveModeHelper& helper)
    {
        HelperLoginWidget* login = helper.loginPage()->loginWidget();
        QTest::keyClicks(login->usernameEdit(), QStringLiteral("admin"));
        QTest::keyClicks(login->passwordEdit()->widget(), QStringLiteral("secret"));
        ASSERT_TRUE(helper.nextButton()->isVisible());
        ASSERT_TRUE(helper.nextButton()->isEnabled());
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
    }

    const QString serial = QStringLiteral("8830");
    NodeController* nodes = nullptr;
    LiveOutputManager* live = nullptr;
    std::unique_ptr<SimulatedController> simulated;
};

// Another project on the controller: the start page with the reason and only Cancel; Cancel
// leaves the action unchecked and the mode unchanged.
struct UnavailableCase
{
    bool highlight;
    const char* title;
};

class EnableLiveModeUnavailable : public EnableLiveOutputHelperTest,
                                  public ::testing::WithParamInterface<UnavailableCase>
{
};

TEST_P(EnableLiveModeUnavailable, AnotherProjectShowsTheReasonWithCancelOnly)
{
    const UnavailableCase& test = GetParam();
    connectController(false);
    ASSERT_EQ(live->availability(), LiveOutputManager::Unavailable);
    QAction* action = test.highlight ? live->highlightAction() : live->liveOutputAction();
    const bool shown = triggerWithHelper(action, [&](EnableLiveModeHelper& helper) {
        ASSERT_EQ(current(helper), EnableLiveModeHelper::StartPage);
        EXPECT_TRUE(showsLabel(helper.getCurrentPage(), QString::fromUtf8(test.title)));
        const auto labels = helper.getCurrentPage()->findChildren<QLabel*>();
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const QLabel* label) {
            return label->text().contains(QStringLiteral("is running a different project."));
        }));
        EXPECT_TRUE(helper.cancelButton()->isVisible());
        EXPECT_FALSE(helper.nextButton()->isVisible());
        EXPECT_FALSE(helper.finishButton()->isVisible());
        EXPECT_FALSE(helper.startPage()->isValid());
        QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(shown);
    EXPECT_FALSE(action->isChecked());
    EXPECT_EQ(live->mode(), LiveOutputManager::Off);
}

INSTANTIATE_TEST_SUITE_P(Modes, EnableLiveModeUnavailable,
                         ::testing::Values(UnavailableCase{false, "Live output is unavailable."},
                                           UnavailableCase{true, "Highlight is unavailable."}));

// What differs between the two helpers on the login road.
struct LoginCase
{
    bool highlight;
    const char* helperTitle;
    const char* loginMessage;
    const char* finishTitle;
    const char* finishDescription;
    int mode;
};

class EnableLiveModeLogin : public EnableLiveOutputHelperTest,
                            public ::testing::WithParamInterface<LoginCase>
{
protected:
    QAction* action() const
    {
        return GetParam().highlight ? live->highlightAction() : live->liveOutputAction();
    }
    QAction* otherAction() const
    {
        return GetParam().highlight ? live->liveOutputAction() : live->highlightAction();
    }
};

// Ready and logged out: the helper opens on the login page with the feature's message; the
// login typed in and Next show the finish page, and Finish switches the feature on with the
// other one unchecked.
TEST_P(EnableLiveModeLogin, LoginThenFinishSwitchesTheFeatureOn)
{
    const LoginCase& test = GetParam();
    connectController(true);
    ASSERT_EQ(live->availability(), LiveOutputManager::NotLoggedIn);
    bool finishTexts = false;
    const bool shown = triggerWithHelper(action(), [&](EnableLiveModeHelper& helper) {
        EXPECT_EQ(helper.title(), QString::fromUtf8(test.helperTitle));
        ASSERT_EQ(current(helper), EnableLiveModeHelper::LoginPage);
        EXPECT_TRUE(showsLabel(helper.loginPage(), QString::fromUtf8(test.loginMessage)));
        EXPECT_TRUE(helper.cancelButton()->isVisible());
        EXPECT_FALSE(helper.finishButton()->isVisible());
        logInWithKeys(helper);
        ASSERT_TRUE(eventsUntil(
            [&] { return current(helper) == EnableLiveModeHelper::FinishPage; }, 20000));
        finishTexts =
            showsLabel(helper.finishPage(), QString::fromUtf8(test.finishTitle)) &&
            showsLabel(helper.finishPage(), QString::fromUtf8(test.finishDescription));
        EXPECT_TRUE(helper.cancelButton()->isVisible());
        EXPECT_FALSE(helper.nextButton()->isVisible());
        ASSERT_TRUE(helper.finishButton()->isVisible());
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(shown);
    EXPECT_TRUE(finishTexts);
    EXPECT_TRUE(action()->isChecked());
    EXPECT_FALSE(otherAction()->isChecked());
    EXPECT_EQ(live->mode(), test.mode);
    EXPECT_EQ(live->availability(), LiveOutputManager::Available);
}

// Cancel on the login page leaves the action unchecked and the mode as it was.
TEST_P(EnableLiveModeLogin, CancelOnTheLoginPageLeavesTheModeUnchanged)
{
    connectController(true);
    const bool shown = triggerWithHelper(action(), [&](EnableLiveModeHelper& helper) {
        ASSERT_EQ(current(helper), EnableLiveModeHelper::LoginPage);
        QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(shown);
    EXPECT_FALSE(action()->isChecked());
    EXPECT_FALSE(otherAction()->isChecked());
    EXPECT_EQ(live->mode(), LiveOutputManager::Off);
    EXPECT_EQ(live->availability(), LiveOutputManager::NotLoggedIn);
}

// Ready and logged in already: the feature goes on without the helper.
TEST_P(EnableLiveModeLogin, LoggedInAlreadySwitchesOnWithoutTheHelper)
{
    connectController(true);
    ASSERT_EQ(nodes->login(NodeKey(7, serial), QStringLiteral("admin"), QStringLiteral("secret")),
              4);
    ASSERT_TRUE(eventsUntil([&] { return live->availability() == LiveOutputManager::Available; }));
    const bool shown = triggerWithHelper(action(), [](EnableLiveModeHelper&) {});
    EXPECT_FALSE(shown);
    EXPECT_TRUE(action()->isChecked());
    EXPECT_EQ(live->mode(), GetParam().mode);
}

// The controller going away while the login page is shown sends the helper back to the start
// page, which then says why and offers only Cancel.
TEST_P(EnableLiveModeLogin, AControllerLostDuringTheLoginReturnsToTheStartPage)
{
    connectController(true);
    const QString title = GetParam().highlight ? QStringLiteral("Highlight is unavailable.")
                                               : QStringLiteral("Live output is unavailable.");
    bool titled = false;
    const bool shown = triggerWithHelper(action(), [&](EnableLiveModeHelper& helper) {
        ASSERT_EQ(current(helper), EnableLiveModeHelper::LoginPage);
        simulated.reset();
        ASSERT_TRUE(eventsUntil(
            [&] { return current(helper) == EnableLiveModeHelper::StartPage; }, 30000));
        titled = eventsUntil([&] { return showsLabel(helper.startPage(), title); });
        EXPECT_FALSE(helper.nextButton()->isVisible());
        EXPECT_FALSE(helper.finishButton()->isVisible());
        QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(shown);
    EXPECT_TRUE(titled);
    EXPECT_FALSE(action()->isChecked());
    EXPECT_EQ(live->mode(), LiveOutputManager::Off);
}

// No controller yet: the start page says why; once the controller running the project is
// found the helper moves on to the login page by itself.
TEST_P(EnableLiveModeLogin, TheStartPageMovesOnToTheLoginOnceTheControllerIsReady)
{
    live->activateProject();
    ASSERT_EQ(live->availability(), LiveOutputManager::Unavailable);
    bool onStart = false;
    bool movedOn = false;
    const bool shown = triggerWithHelper(action(), [&](EnableLiveModeHelper& helper) {
        onStart = current(helper) == EnableLiveModeHelper::StartPage &&
                  !helper.startPage()->isValid() && !helper.nextButton()->isVisible();
        startController(true);
        movedOn = eventsUntil(
            [&] { return current(helper) == EnableLiveModeHelper::LoginPage; }, 20000);
        EXPECT_TRUE(showsLabel(helper.loginPage(), QString::fromUtf8(GetParam().loginMessage)));
        QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(shown);
    EXPECT_TRUE(onStart);
    EXPECT_TRUE(movedOn);
    EXPECT_FALSE(action()->isChecked());
    EXPECT_EQ(live->mode(), LiveOutputManager::Off);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, EnableLiveModeLogin,
    ::testing::Values(LoginCase{false, "Live Output", "You must log in to enable the live output.",
                                "Live output is now available.",
                                "Press Finish to enable live output.", LiveOutputManager::LiveOutput},
                      LoginCase{true, "Highlight", "You must log in to enable the highlighting.",
                                "Highlight is now available.", "Press Finish to enable highlight.",
                                LiveOutputManager::PatchHighlight}));

} // namespace LiveModeHelperTesting

// The user pages of the configure controller helper against the simulated controller in-process
// on 127.0.0.1: the user list and its actions, the account page's permission rules, name and
// password checks, the refusals and their messages, the guest page, the accounts the controller
// adopts and lists again, status records the rules must survive, and that no password or digest
// reaches a log or a message. The focus checks run on a real X server (ControllerUsersFocusX11).
#include "appengine/engine_project_test.h"

#include "helpers/configure_controller_helper.h"
#include "helpers/edit_guest_user_page.h"
#include "helpers/edit_user_page.h"
#include "helpers/node_user_item_delegate.h"
#include "helpers/rdm_discovery_helper_fixture.h"
#include "helpers/user_database_page.h"

#include "models/node_user_database_model.h"

#include "network/editors/node_user_editor.h"
#include "network/message/net_message.h"
#include "network/message/status_payloads.h"
#include "network/node_controller.h"
#include "network/node_controller_service.h"
#include "network/node_editor.h"
#include "tests/tools/simulated_controller/simulated_controller.h"

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "widgets/card_button.h"
#include "widgets/object_view_widget.h"
#include "widgets/password_edit_widget.h"
#include "widgets/password_widget.h"
#include "widgets/tovik_title_label.h"
#include "widgets/username_edit_widget.h"

#include "model/security_groups.h"

#include "protocols/login_digest.h"
#include "protocols/network_interfaces.h"
#include "protocols/network_namespace.h"
#include "protocols/network_scope_guard.h"
#include "zelkor_core/logging.h"

#include "support/event_wait.h"
#include "support/helper_overlays.h"
#include "support/loopback_controller.h"
#include "support/namespace_controller.h"

#include "end_to_end/listening_controller.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <tuple>

namespace ControllerUsersTesting {

using Helper = ConfigureControllerHelper;
using RdmDiscoveryHelperTesting::salt;
using namespace helper_overlays;

TEST(PermissionsText, NamesTheSetGroupsAdminFirst)
{
    struct Case
    {
        std::uint32_t bits;
        const char* text;
    };
    const Case cases[] = {{0, "No permissions"},
                          {1, "Status"},
                          {2, "Control"},
                          {3, "Status, Control"},
                          {4, "Admin"},
                          {7, "Admin, Status, Control"},
                          // Bits without a name are not shown.
                          {0x8, "No permissions"},
                          {0xFFFFFFF8u, "No permissions"},
                          {0x80000005u, "Admin, Status"},
                          {0xFFFFFFFFu, "Admin, Status, Control"}};
    for (const Case& test : cases)
        EXPECT_EQ(permissionsText(SecurityGroups(QFlag(int(test.bits)))),
                  QString::fromUtf8(test.text))
            << test.bits;
}

class ControllerUsersTest : public EngineTest::EngineProjectTest
{
protected:
    void registerServices() override
    {
        registerUndoEngineServices();
        registerNodeControllerEngineServices();
    }

    void SetUp() override
    {
        EngineTest::EngineProjectTest::SetUp();
        activate();
        nodes = engineNodeController(*engine);
        ASSERT_NE(nodes, nullptr);
        nodes->setLoginSaltSource(salt);
        identity.serial = serial;
        identity.version = QStringLiteral("2.0.3");
        identity.subnet = QStringLiteral("8");
        identity.rights = 0;
        identity.salt = salt();
        identity.accounts.push_back({QStringLiteral("admin"), QStringLiteral("secret"), 0x7});
    }

    void TearDown() override
    {
        if (helper && helper->isVisible())
            helper->reject();
        helper.reset();
        simulated.reset();
        EngineTest::EngineProjectTest::TearDown();
    }

    // Connected (logged in as admin while the controller has that account), the helper open
    // on the user list.
    void openUsers()
    {
        simulated = connectLoopbackController(*nodes, addresses, identity);
        ASSERT_TRUE(simulated) << "the simulated controller is connected";
        NodeWatcher status(nodes);
        status.setNodeKey(key());
        ASSERT_TRUE(eventsUntil([&] { return status.isReady(); }));
        if (std::any_of(identity.accounts.begin(), identity.accounts.end(),
                        [](const auto& account) { return account.name == "admin"; }))
            ASSERT_EQ(nodes->login(key(), QStringLiteral("admin"), QStringLiteral("secret")), 4);
        helper = std::make_unique<Helper>(*engine, serial, nullptr);
        helper->resize(1000, 800);
        helper->open();
        QApplication::processEvents();
        ASSERT_EQ(current(), Helper::MenuPage);
        auto* menu = static_cast<ConfigureControllerMenuPage*>(helper->page(Helper::MenuPage));
        click(menu->card(ConfigureControllerMenuPage::UsersCard));
        ASSERT_EQ(current(), Helper::UserDatabasePage);
    }

    NodeKey key() const { return NodeKey(7, serial); }
    HelperPageId current() const { return helper->history().back().id; }
    UserDatabasePage* list() const
    {
        return static_cast<UserDatabasePage*>(helper->page(Helper::UserDatabasePage));
    }
    EditUserPage* account() const
    {
        return static_cast<EditUserPage*>(helper->page(Helper::EditUserPage));
    }
    EditGuestUserPage* guest() const
    {
        return static_cast<EditGuestUserPage*>(helper->page(Helper::EditGuestUserPage));
    }

    void click(QAbstractButton* button)
    {
        ASSERT_TRUE(button->isVisible());
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QAction* action(ObjectViewWidget::Action kind) const { return list()->view()->action(kind); }
    // A real click on the tool bar button of the list's action.
    void clickAction(ObjectViewWidget::Action kind)
    {
        QAction* which = action(kind);
        ASSERT_TRUE(which->isVisible());
        ASSERT_TRUE(which->isEnabled());
        auto* bar = list()->view()->findChild<QToolBar*>();
        ASSERT_NE(bar, nullptr);
        QWidget* button = bar->widgetForAction(which);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QModelIndex rowOf(const QString& name) const
    {
        NodeUserDatabaseModel* users = list()->users();
        for (int row = 0; row < users->rowCount(); ++row)
            if (users->index(row, 0).data().toString() == name)
                return users->index(row, 0);
        return QModelIndex();
    }
    // Clicks the account's row, with Ctrl to add it to the selection.
    void clickRow(const QString& name, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QModelIndex index = rowOf(name);
        ASSERT_TRUE(index.isValid()) << name.toStdString();
        QAbstractItemView* view = list()->view()->view();
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers,
                          view->visualRect(index).center());
    }
    QStringList listedNames() const
    {
        QStringList names;
        NodeUserDatabaseModel* users = list()->users();
        for (int row = 0; row < users->rowCount(); ++row)
            names << users->index(row, 0).data().toString();
        return names;
    }
    QString detailOf(const QString& name) const
    {
        return NodeUserItemDelegate::detailText(rowOf(name));
    }
    int userEditsOf(std::uint8_t operation) const
    {
        const auto& edits = simulated->recorded().userEdits;
        return int(std::count_if(edits.begin(), edits.end(), [operation](const auto& edit) {
            return edit.operation == operation;
        }));
    }
    void typeAccount(const QString& name, const QString& password, const QString& confirmation)
    {
        account()->usernameWidget()->lineEdit()->setText(name);
        account()->passwordWidget()->passwordLine()->widget()->setText(password);
        account()->passwordWidget()->confirmationLine()->widget()->setText(confirmation);
    }
    struct Boxes
    {
        bool statusTicked, statusEnabled, controlTicked, controlEnabled, adminTicked, adminEnabled;
        bool operator==(const Boxes& other) const
        {
            return std::tie(statusTicked, statusEnabled, controlTicked, controlEnabled, adminTicked,
                            adminEnabled) == std::tie(other.statusTicked, other.statusEnabled,
                                                      other.controlTicked, other.controlEnabled,
                                                      other.adminTicked, other.adminEnabled);
        }
    };
    Boxes boxes() const
    {
        const EditUserPage* page = account();
        return {page->statusBox()->isChecked(),  page->statusBox()->isEnabled(),
                page->controlBox()->isChecked(), page->controlBox()->isEnabled(),
                page->adminBox()->isChecked(),   page->adminBox()->isEnabled()};
    }

    // Whether the controller's login check accepts the account now, asked through a second
    // connection (the helper's own is logged in already).
    bool loginAccepted(const QString& name, const QString& password)
    {
        NodeController other;
        other.setLoginSaltSource(salt);
        other.setDirectAddresses({QStringLiteral("127.0.0.1:%1").arg(simulated->sessionPort())});
        if (!eventsUntil([&] { return other.isConnected(key()); }))
            return false;
        const std::size_t before = simulated->recorded().logins.size();
        other.login(key(), name, password);
        if (!eventsUntil([&] { return simulated->recorded().logins.size() > before; }))
            return false;
        return simulated->recorded().logins.back() == std::make_pair(name, true);
    }

    const QString serial = QStringLiteral("8840");
    SimulatedController::Identity identity;
    NodeController* nodes = nullptr;
    std::set<QString> addresses;
    std::unique_ptr<SimulatedController> simulated;
    std::unique_ptr<Helper> helper;
};

// A real click on the box's indicator (a wide box takes clicks only on its indicator and text).
void clickBox(QCheckBox* box)
{
    ASSERT_TRUE(box->isVisible());
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect indicator =
        box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, indicator.center());
}

bool visibleLabel(const QWidget* page, const QString& text)
{
    const auto labels = page->findChildren<QLabel*>();
    return std::any_of(labels.begin(), labels.end(), [&](const QLabel* label) {
        return label->text() == text && label->isVisible();
    });
}

TEST_F(ControllerUsersTest, WithoutAccountsSecurityIsDisabledAndOnlyAddIsOffered)
{
    identity.accounts.clear();
    identity.rights = 0x7;
    openUsers();
    EXPECT_EQ(list()->users()->rowCount(), 0);
    EXPECT_TRUE(visibleLabel(
        list(), QStringLiteral("Security is disabled. Add a user to enable security.")));
    EXPECT_TRUE(action(ObjectViewWidget::Add)->isVisible());
    EXPECT_EQ(action(ObjectViewWidget::Add)->text(), QStringLiteral("Add"));
    EXPECT_EQ(
        action(ObjectViewWidget::Add)->toolTip().contains(QStringLiteral("Create a new user")),
        true);
    EXPECT_FALSE(action(ObjectViewWidget::Edit)->isVisible());
    EXPECT_FALSE(action(ObjectViewWidget::Delete)->isVisible());
    EXPECT_FALSE(list()->guestCard()->isVisible());
    EXPECT_TRUE(list()->guestDetail().isEmpty());
    EXPECT_TRUE(helper->backButton()->isVisible());
    EXPECT_EQ(helper->finishButton()->text(), QStringLiteral("Close"));
}

TEST_F(ControllerUsersTest, OneSelectedAccountEnablesEditAndDeleteTwoDisableThem)
{
    identity.accounts.push_back({QStringLiteral("operator"), QStringLiteral("secret2"), 0x3});
    identity.accounts.push_back({QStringLiteral("viewer"), QStringLiteral("secret3"), 0x1});
    identity.guestRights = 0x1;
    openUsers();
    ASSERT_EQ(listedNames(), (QStringList{"admin", "operator", "viewer"}));
    EXPECT_EQ(detailOf(QStringLiteral("admin")), QStringLiteral("Admin, Status, Control"));
    EXPECT_EQ(detailOf(QStringLiteral("operator")), QStringLiteral("Status, Control"));
    EXPECT_EQ(detailOf(QStringLiteral("viewer")), QStringLiteral("Status"));
    EXPECT_TRUE(list()->guestCard()->isVisible());
    EXPECT_EQ(list()->guestCard()->text(), QStringLiteral("Edit guest user permissions"));
    EXPECT_EQ(list()->guestDetail(), QStringLiteral("Status"));
    QAction* edit = action(ObjectViewWidget::Edit);
    QAction* remove = action(ObjectViewWidget::Delete);
    EXPECT_TRUE(edit->isVisible());
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(remove->isEnabled());

    clickRow(QStringLiteral("operator"));
    EXPECT_EQ(list()->selectedNames(), QStringList{"operator"});
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(remove->isEnabled());
    clickRow(QStringLiteral("viewer"), Qt::ControlModifier);
    EXPECT_EQ(list()->selectedNames().size(), 2);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(remove->isEnabled());

    // The controller's reports reload the list; the selection stays.
    clickRow(QStringLiteral("operator"));
    const int rows = list()->users()->rowCount();
    list()->users()->reload();
    EXPECT_EQ(list()->users()->rowCount(), rows);
    EXPECT_EQ(list()->selectedNames(), QStringList{"operator"});
    EXPECT_TRUE(edit->isEnabled());
}

TEST_F(ControllerUsersTest, FirstAccountIsAnAdministratorTheControllerAdoptsAndLists)
{
    identity.accounts.clear();
    identity.rights = 0x7;
    openUsers();
    clickAction(ObjectViewWidget::Add);
    ASSERT_EQ(current(), Helper::EditUserPage);
    EXPECT_EQ(account()->title()->text(), QStringLiteral("Create a new user"));
    EXPECT_EQ(helper->finishButton()->text(), QStringLiteral("Create user"));
    EXPECT_EQ(boxes(), (Boxes{true, false, true, true, true, false}));
    // Whatever the user does with the boxes, the first account stays an administrator.
    clickBox(account()->controlBox());
    EXPECT_TRUE(account()->adminBox()->isChecked());
    EXPECT_TRUE(account()->controlBox()->isChecked());

    typeAccount(QStringLiteral("chief"), QStringLiteral("letmein"), QStringLiteral("letmein"));
    click(helper->finishButton());
    ASSERT_EQ(current(), Helper::UserDatabasePage);
    ASSERT_EQ(userEditsOf(NetMessage::USER_ADD), 1);
    const NetMessage::UserEdit& sent = simulated->recorded().userEdits.back();
    EXPECT_EQ(sent.userName, QStringLiteral("chief"));
    EXPECT_EQ(sent.rights, std::optional<std::uint32_t>(0x7));
    ASSERT_TRUE(sent.passwordDigest);
    EXPECT_EQ(*sent.passwordDigest, passwordDigest(QStringLiteral("letmein"), salt()));
    // The list follows the controller's next report.
    ASSERT_TRUE(eventsUntil([&] { return listedNames() == QStringList{"chief"}; }))
        << listedNames().join(',').toStdString();
    EXPECT_EQ(detailOf(QStringLiteral("chief")), QStringLiteral("Admin, Status, Control"));
    EXPECT_TRUE(list()->guestCard()->isVisible());
    EXPECT_TRUE(action(ObjectViewWidget::Edit)->isVisible());
    // The controller keeps the account by its digest, which its login check reads.
    ASSERT_EQ(simulated->accounts().size(), 1u);
    EXPECT_EQ(simulated->accounts()[0].passwordDigest,
              passwordDigest(QStringLiteral("letmein"), salt()));
    EXPECT_TRUE(simulated->accounts()[0].password.isEmpty());
}

TEST_F(ControllerUsersTest, AdminLocksControlAndStatusAndClearingItFreesControlOnly)
{
    identity.accounts.push_back({QStringLiteral("viewer"), QStringLiteral("secret3"), 0x1});
    openUsers();
    clickRow(QStringLiteral("viewer"));
    clickAction(ObjectViewWidget::Edit);
    ASSERT_EQ(current(), Helper::EditUserPage);
    EXPECT_EQ(account()->title()->text(), QStringLiteral("Edit viewer"));
    EXPECT_EQ(helper->finishButton()->text(), QStringLiteral("Save changes"));
    EXPECT_EQ(boxes(), (Boxes{true, true, false, true, false, true}));
    clickBox(account()->adminBox());
    EXPECT_EQ(boxes(), (Boxes{true, false, true, false, true, true}));
    clickBox(account()->adminBox());
    EXPECT_EQ(boxes(), (Boxes{true, false, true, true, false, true}));

    // No password typed keeps the old one; the rights change alone goes.
    click(helper->finishButton());
    ASSERT_EQ(current(), Helper::UserDatabasePage);
    ASSERT_EQ(userEditsOf(NetMessage::USER_CHANGE), 1);
    const NetMessage::UserEdit& sent = simulated->recorded().userEdits.back();
    EXPECT_EQ(sent.rights, std::optional<std::uint32_t>(0x3));
    EXPECT_FALSE(sent.newName);
    EXPECT_FALSE(sent.passwordDigest);
    ASSERT_TRUE(eventsUntil(
        [&] { return detailOf(QStringLiteral("viewer")) == QStringLiteral("Status, Control"); }));
    EXPECT_EQ(simulated->accounts().back().rights, 0x3u);
}

TEST_F(ControllerUsersTest, RenameAndNewPasswordAreAdoptedByTheControllersLoginCheck)
{
    identity.accounts.push_back({QStringLiteral("viewer"), QStringLiteral("secret3"), 0x1});
    openUsers();
    // A double click edits the row it hits.
    const QModelIndex row = rowOf(QStringLiteral("viewer"));
    QAbstractItemView* view = list()->view()->view();
    const QPoint centre = view->visualRect(row).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    ASSERT_EQ(current(), Helper::EditUserPage);
    EXPECT_EQ(account()->usernameWidget()->lineEdit()->text(), QStringLiteral("viewer"));
    // The name of another account is refused; the page stays.
    typeAccount(QStringLiteral("admin"), QString(), QString());
    click(helper->finishButton());
    EXPECT_EQ(current(), Helper::EditUserPage);
    EXPECT_EQ(userEditsOf(NetMessage::USER_CHANGE), 0);
    typeAccount(QStringLiteral("watcher"), QStringLiteral("n3w-secret"),
                QStringLiteral("n3w-secret"));
    ASSERT_TRUE(helper->finishButton()->isEnabled());
    click(helper->finishButton());
    ASSERT_EQ(current(), Helper::UserDatabasePage);
    ASSERT_EQ(userEditsOf(NetMessage::USER_CHANGE), 1);
    const NetMessage::UserEdit& sent = simulated->recorded().userEdits.back();
    EXPECT_EQ(sent.userName, QStringLiteral("viewer"));
    EXPECT_EQ(sent.newName, std::optional<QString>(QStringLiteral("watcher")));
    EXPECT_EQ(sent.passwordDigest,
              std::optional<QByteArray>(passwordDigest(QStringLiteral("n3w-secret"), salt())));
    ASSERT_TRUE(eventsUntil([&] { return listedNames() == QStringList{"admin", "watcher"}; }));
    EXPECT_TRUE(loginAccepted(QStringLiteral("watcher"), QStringLiteral("n3w-secret")));
    EXPECT_FALSE(loginAccepted(QStringLiteral("watcher"), QStringLiteral("secret3")));
    EXPECT_FALSE(loginAccepted(QStringLiteral("viewer"), QStringLiteral("secret3")));
}

TEST_F(ControllerUsersTest, NamesUpToTwentyEightBytesPassAndLongerOnesAreRefused)
{
    openUsers();
    struct Case
    {
        QString name;
        bool accepted;
    };
    const Case cases[] = {{QString(28, QLatin1Char('a')), true},
                          {QString(29, QLatin1Char('b')), false},
                          // 14 two-byte characters are 28 bytes; 15 are 30.
                          {QString(14, QChar(0x00E9)), true},
                          {QString(15, QChar(0x00E8)), false},
                          {QString(), false},
                          {QStringLiteral("admin"), false}};
    int sent = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name.toStdString());
        clickAction(ObjectViewWidget::Add);
        ASSERT_EQ(current(), Helper::EditUserPage);
        typeAccount(test.name, QStringLiteral("secret9"), QStringLiteral("secret9"));
        QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
        if (test.accepted) {
            ++sent;
            EXPECT_EQ(current(), Helper::UserDatabasePage);
        } else {
            EXPECT_EQ(current(), Helper::EditUserPage);
            EXPECT_TRUE(account()->usernameWidget()->errorLabel()->isVisible());
            EXPECT_FALSE(helper->finishButton()->isEnabled());
            click(helper->cancelButton());
            ASSERT_EQ(current(), Helper::UserDatabasePage);
        }
        EXPECT_EQ(userEditsOf(NetMessage::USER_ADD), sent);
    }
}

TEST_F(ControllerUsersTest, AMismatchedConfirmationKeepsThePageAndSendsNothing)
{
    openUsers();
    clickAction(ObjectViewWidget::Add);
    // Not the first account: Status and Control, with Control and Admin to choose.
    EXPECT_EQ(boxes(), (Boxes{true, false, true, true, false, true}));
    typeAccount(QStringLiteral("newcomer"), QStringLiteral("secret9"), QStringLiteral("secret8"));
    EXPECT_TRUE(helper->finishButton()->isEnabled()) << "nothing checked before Finish";
    QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
    EXPECT_EQ(current(), Helper::EditUserPage);
    EXPECT_TRUE(account()->passwordWidget()->mismatchError()->isVisible());
    EXPECT_FALSE(helper->finishButton()->isEnabled());
    // Too short and empty are refused as well.
    account()->passwordWidget()->passwordLine()->widget()->setText(QStringLiteral("abc"));
    account()->passwordWidget()->confirmationLine()->widget()->setText(QStringLiteral("abc"));
    EXPECT_TRUE(account()->passwordWidget()->requirementsError()->isVisible());
    EXPECT_FALSE(helper->finishButton()->isEnabled());
    account()->passwordWidget()->confirmationLine()->widget()->setText(QStringLiteral("abcdef"));
    account()->passwordWidget()->passwordLine()->widget()->setText(QStringLiteral("abcdef"));
    EXPECT_TRUE(helper->finishButton()->isEnabled());
    EXPECT_EQ(userEditsOf(NetMessage::USER_ADD), 0);
    // Cancel drops the edit.
    click(helper->cancelButton());
    EXPECT_EQ(current(), Helper::UserDatabasePage);
    EXPECT_EQ(helper->model().userEditor().mode(), NodeUserEditor::Idle);
    EXPECT_EQ(userEditsOf(NetMessage::USER_ADD), 0);
}

TEST_F(ControllerUsersTest, SixteenAccountsRefuseAnotherWithTheMaximumMessage)
{
    for (int index = 1; index < 16; ++index)
        identity.accounts.push_back({QStringLiteral("user%1").arg(index, 2, 10, QLatin1Char('0')),
                                     QStringLiteral("secret"), 0x1});
    openUsers();
    ASSERT_EQ(list()->users()->rowCount(), 16);
    OverlayAnswer answer;
    answer.click = QStringLiteral("Ok");
    answerOverlay(answer);
    clickAction(ObjectViewWidget::Add);
    EXPECT_EQ(current(), Helper::UserDatabasePage);
    ASSERT_TRUE(eventsUntil([&] { return answer.shown; }));
    EXPECT_TRUE(answer.texts.contains(QStringLiteral("The user couldn't be created.")));
    EXPECT_TRUE(answer.texts.contains(
        QStringLiteral("8840 already has the maximum number of 16 user account(s).")))
        << answer.texts.join('|').toStdString();
    EXPECT_EQ(answer.buttons, QStringList{"Ok"});
    EXPECT_EQ(helper->model().userEditor().mode(), NodeUserEditor::Idle);
}

TEST_F(ControllerUsersTest, ARefusedNewAccountLeavesThePageAndTheListSaysSo)
{
    identity.resultCodes[NetMessage::USER_EDIT] = 3;
    openUsers();
    clickAction(ObjectViewWidget::Add);
    typeAccount(QStringLiteral("newcomer"), QStringLiteral("secret9"), QStringLiteral("secret9"));
    OverlayAnswer answer;
    answer.click = QStringLiteral("Ok");
    answerOverlay(answer);
    click(helper->finishButton());
    EXPECT_EQ(current(), Helper::UserDatabasePage);
    ASSERT_TRUE(eventsUntil([&] { return answer.shown; }));
    EXPECT_TRUE(answer.texts.contains(QStringLiteral("The user couldn't be created.")));
    EXPECT_EQ(userEditsOf(NetMessage::USER_ADD), 1);
    EXPECT_EQ(simulated->accounts().size(), 1u);
    EXPECT_EQ(listedNames(), QStringList{"admin"});
}

TEST_F(ControllerUsersTest, DeleteAsksFirstAndTheRulesKeepTheLastAdminAndTheLoggedInAccount)
{
    identity.accounts.push_back({QStringLiteral("operator"), QStringLiteral("secret2"), 0x3});
    openUsers();
    // Cancel on the question sends nothing.
    clickRow(QStringLiteral("operator"));
    QStringList seen;
    clickOnNextOverlay(QStringLiteral("Cancel"), seen);
    clickAction(ObjectViewWidget::Delete);
    EXPECT_TRUE(seen.contains(QStringLiteral("Delete user operator from %1?")
                                  .arg(helper->model().editor().displayNameWithSerial())))
        << seen.join('|').toStdString();
    EXPECT_TRUE(seen.contains(QStringLiteral("This action cannot be undone.")));
    EXPECT_EQ(userEditsOf(NetMessage::USER_REMOVE), 0);

    // The only admin while another account remains (result 2).
    clickRow(QStringLiteral("admin"));
    seen.clear();
    clickOnNextOverlay(QStringLiteral("Delete user"), seen);
    OverlayAnswer refusal;
    refusal.click = QStringLiteral("Ok");
    clickAction(ObjectViewWidget::Delete);
    answerOverlay(refusal);
    ASSERT_TRUE(eventsUntil([&] { return refusal.shown; }));
    EXPECT_TRUE(refusal.texts.contains(QStringLiteral("The user couldn't be deleted.")));
    EXPECT_TRUE(refusal.texts.contains(QStringLiteral(
        "The last admin account can only be deleted if it is the last remaining account.")));
    EXPECT_EQ(userEditsOf(NetMessage::USER_REMOVE), 0);

    // Deleting another account goes to the controller, and the list follows.
    clickRow(QStringLiteral("operator"));
    clickOnNextOverlay(QStringLiteral("Delete user"), seen);
    clickAction(ObjectViewWidget::Delete);
    EXPECT_EQ(userEditsOf(NetMessage::USER_REMOVE), 1);
    ASSERT_TRUE(eventsUntil([&] { return listedNames() == QStringList{"admin"}; }));
}

TEST_F(ControllerUsersTest, TheLoggedInAccountIsKeptWhileOthersRemain)
{
    identity.accounts.push_back({QStringLiteral("boss"), QStringLiteral("secret2"), 0x7});
    openUsers();
    clickRow(QStringLiteral("admin"));
    QStringList seen;
    clickOnNextOverlay(QStringLiteral("Delete user"), seen);
    OverlayAnswer refusal;
    refusal.click = QStringLiteral("Ok");
    clickAction(ObjectViewWidget::Delete);
    answerOverlay(refusal);
    ASSERT_TRUE(eventsUntil([&] { return refusal.shown; }));
    EXPECT_TRUE(refusal.texts.contains(QStringLiteral(
        "The logged-in account can only be deleted if it is the last remaining account.")));
    EXPECT_EQ(userEditsOf(NetMessage::USER_REMOVE), 0);
    // Editing the logged-in administrator: Admin ticked and locked.
    clickAction(ObjectViewWidget::Edit);
    ASSERT_EQ(current(), Helper::EditUserPage);
    EXPECT_TRUE(account()->adminBox()->isChecked());
    EXPECT_FALSE(account()->adminBox()->isEnabled());
}

TEST_F(ControllerUsersTest, GuestControlTicksStatusAndARefusedCommitIsSentAgain)
{
    identity.resultCodes[NetMessage::USER_EDIT] = 3;
    openUsers();
    EXPECT_EQ(list()->guestDetail(), QStringLiteral("No permissions"));
    click(list()->guestCard());
    ASSERT_EQ(current(), Helper::EditGuestUserPage);
    EXPECT_EQ(helper->finishButton()->text(), QStringLiteral("Commit"));
    EXPECT_TRUE(visibleLabel(guest(), QStringLiteral("Edit guest user permissions")));
    EXPECT_FALSE(guest()->statusBox()->isChecked());
    EXPECT_TRUE(guest()->statusBox()->isEnabled());
    clickBox(guest()->controlBox());
    EXPECT_TRUE(guest()->controlBox()->isChecked());
    EXPECT_TRUE(guest()->statusBox()->isChecked());
    EXPECT_FALSE(guest()->statusBox()->isEnabled());

    // Refused: the page stays with its boxes.
    click(helper->finishButton());
    EXPECT_EQ(current(), Helper::EditGuestUserPage);
    ASSERT_EQ(userEditsOf(NetMessage::USER_GUEST_RIGHTS), 1);
    EXPECT_TRUE(guest()->controlBox()->isChecked());
    // A second Commit opens a new guest edit with what the boxes show.
    simulated->setResultCode(NetMessage::USER_EDIT, 0);
    click(helper->finishButton());
    EXPECT_EQ(current(), Helper::UserDatabasePage);
    ASSERT_EQ(userEditsOf(NetMessage::USER_GUEST_RIGHTS), 2);
    EXPECT_EQ(simulated->recorded().userEdits.back().rights, std::optional<std::uint32_t>(0x3));
    EXPECT_EQ(simulated->guestRights(), 0x3u);
    ASSERT_TRUE(
        eventsUntil([&] { return list()->guestDetail() == QStringLiteral("Status, Control"); }));
}

TEST_F(ControllerUsersTest, TwoHundredFiftyFiveAccountsWithUnknownRightsAreListed)
{
    for (int index = 1; index < 255; ++index)
        identity.accounts.push_back({QStringLiteral("u%1").arg(index, 3, 10, QLatin1Char('0')),
                                     QStringLiteral("secret"), 0xFFFFFFF0u | (index & 7)});
    openUsers();
    ASSERT_TRUE(eventsUntil([&] { return list()->users()->rowCount() == 255; }));
    EXPECT_EQ(detailOf(QStringLiteral("u008")), QStringLiteral("No permissions"));
    EXPECT_EQ(detailOf(QStringLiteral("u005")), QStringLiteral("Admin, Status"));
    OverlayAnswer answer;
    answer.click = QStringLiteral("Ok");
    answerOverlay(answer);
    clickAction(ObjectViewWidget::Add);
    ASSERT_TRUE(eventsUntil([&] { return answer.shown; }));
    EXPECT_EQ(current(), Helper::UserDatabasePage);
}

// A log sink that keeps every line, for the check that no secret is logged.
struct LoggedLines
{
    std::mutex mutex;
    QStringList lines;
    static void sink(unsigned int, long, const char* text, void* context)
    {
        auto* self = static_cast<LoggedLines*>(context);
        const std::lock_guard<std::mutex> lock(self->mutex);
        self->lines << QString::fromUtf8(text);
    }
};

QStringList* qtMessages = nullptr;
void keepQtMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    if (qtMessages)
        *qtMessages << text;
}

TEST_F(ControllerUsersTest, NoPasswordOrDigestReachesALogAMessageOrTheUndoStack)
{
    identity.resultCodes[NetMessage::USER_EDIT] = 3;
    LoggedLines logged;
    addLogSink(&LoggedLines::sink, &logged);
    QStringList messages;
    qtMessages = &messages;
    const QtMessageHandler previous = qInstallMessageHandler(keepQtMessage);
    openUsers();
    TovikUndoManager* undo = engineUndoManager(*engine);
    ASSERT_NE(undo, nullptr);
    const int undoBefore = undo->projectStack().count();

    const QString password = QStringLiteral("Pa55-w0rd-xyz");
    clickAction(ObjectViewWidget::Add);
    typeAccount(QStringLiteral("newcomer"), password, password);
    OverlayAnswer answer;
    answer.click = QStringLiteral("Ok");
    answerOverlay(answer);
    click(helper->finishButton());
    ASSERT_TRUE(eventsUntil([&] { return answer.shown; }));
    clickRow(QStringLiteral("admin"));
    clickAction(ObjectViewWidget::Edit);
    typeAccount(QStringLiteral("admin"), password, password);
    click(helper->finishButton());
    EXPECT_EQ(current(), Helper::UserDatabasePage);

    qInstallMessageHandler(previous);
    qtMessages = nullptr;
    removeLogSink(&LoggedLines::sink, &logged);
    const QByteArray digest = passwordDigest(password, salt());
    const QStringList secrets{password, QString::fromLatin1(digest.toHex()),
                              QString::fromLatin1(digest.toBase64())};
    QStringList seen = messages + logged.lines + answer.texts;
    for (int index = 0; index < undo->projectStack().count(); ++index)
        seen << undo->projectStack().text(index);
    for (const QString& text : seen)
        for (const QString& secret : secrets)
            EXPECT_FALSE(text.contains(secret, Qt::CaseInsensitive)) << text.toStdString();
    EXPECT_EQ(undo->projectStack().count(), undoBefore);
}

// Status records off the wire: 255 accounts, two of them under one name, and rights bits no
// permission names. The reader keeps one of each name; the list shows them by the rules.
TEST(UserDatabasePageStatus, AStatusRecordWithDuplicateNamesAndUnknownBitsIsShownByTheRules)
{
    NodeStatus built;
    for (int index = 0; index < 255; ++index)
        built.userAccounts[QStringLiteral("user%1").arg(index, 3, 10, QLatin1Char('0'))] =
            0x80000000u | std::uint32_t(index);
    NetMessage::LargeBuffer buffer;
    const int length = NetMessage::buildStatus(buffer, built);
    ASSERT_EQ(length, NetMessage::STATUS_BASE_LENGTH + 255 * 32);
    QByteArray bytes(buffer.data(), length);
    // The second account takes the first one's name.
    bytes.replace(NetMessage::STATUS_BASE_LENGTH + 32, 28,
                  bytes.mid(NetMessage::STATUS_BASE_LENGTH, 28));
    NodeStatus read;
    ASSERT_TRUE(
        NetMessage::readStatus(NetMessage::Message(bytes.constData(), int(bytes.size())), read));
    EXPECT_EQ(read.userAccounts.size(), 254u);

    ConfigureControllerHelperModel model(nullptr);
    NodeInfo record;
    record.status = read;
    NodeWatcher::Source source;
    source.record = [&record](const NodeKey&) { return record; };
    source.known = [](const NodeKey&) { return true; };
    source.users = [&record](const NodeKey&) {
        std::vector<NodeWatcher::User> users;
        for (const auto& [name, rights] : record.status.userAccounts)
            users.emplace_back(name, SecurityGroups(QFlag(static_cast<int>(rights))));
        return users;
    };
    model.editor().setSource(source);
    model.setControllerSerial(QStringLiteral("8840"));
    QWidget window;
    UserDatabasePage page(&window, model);
    page.retranslate();
    ASSERT_EQ(page.users()->rowCount(), 254);
    const QModelIndex first = page.users()->index(0, 0);
    EXPECT_EQ(first.data().toString(), QStringLiteral("user000"));
    EXPECT_EQ(NodeUserItemDelegate::detailText(page.users()->index(1, 0)),
              QStringLiteral("Control"))
        << "user002: 0x80000002 is Control alone, shown as written";
    for (int row = 0; row < page.users()->rowCount(); ++row)
        EXPECT_FALSE(NodeUserItemDelegate::detailText(page.users()->index(row, 0)).isEmpty());
    EXPECT_FALSE(page.guestDetail().isEmpty());
}

// The simulated controller program adopts the user edits it accepts, refuses them with
// --result, and prints the account names only.
TEST(SimulatedControllerProgramUsers, EditsAreAdoptedOrRefusedByTheResultOption)
{
    struct Case
    {
        QStringList options;
        int result;
    };
    const Case cases[] = {{{}, 0}, {{QStringLiteral("--result"), QStringLiteral("62=3")}, 3}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.result);
        const QString serial = QStringLiteral("7603");
        EndToEnd::ListeningController program(
            serial, QStringList{QStringLiteral("--version"), QStringLiteral("2.0.3"),
                                QStringLiteral("--subnet"), QStringLiteral("8"),
                                QStringLiteral("--rights"), QStringLiteral("0"),
                                QStringLiteral("--salt"), QString::fromLatin1(salt().toHex()),
                                QStringLiteral("--user"), QStringLiteral("admin:secret:7"),
                                QStringLiteral("--guest"), QStringLiteral("1")} +
                        test.options);
        const quint16 port = program.port();
        ASSERT_NE(port, 0);
        NodeController nodes;
        nodes.setLoginSaltSource(salt);
        nodes.setDirectAddresses({QStringLiteral("127.0.0.1:%1").arg(port)});
        // Running, it asks for the status again on every tick.
        nodes.start();
        const NodeKey key(7, serial);
        ASSERT_TRUE(eventsUntil([&] { return nodes.isConnected(key); }));
        ASSERT_EQ(nodes.login(key, QStringLiteral("admin"), QStringLiteral("secret")), 4);
        NodeWatcher watcher(&nodes);
        watcher.setNodeKey(key);
        ASSERT_TRUE(eventsUntil([&] { return watcher.userCount() == 1; }));

        const QString password = QStringLiteral("letmein-42");
        EXPECT_EQ(nodes.createUser(key, QStringLiteral("chief"), 3, password), test.result);
        EXPECT_EQ(nodes.setGuestPermissions(key, 3), test.result);
        QList<QByteArray> lines;
        if (test.result == 0) {
            EXPECT_TRUE(eventsUntil([&] {
                return watcher.userCount() == 2 && watcher.guestPermissions() == 3;
            }));
            EXPECT_EQ(watcher.userPermissions(QStringLiteral("chief")), 3u);
            EXPECT_EQ(nodes.deleteUser(key, QStringLiteral("chief")), 0);
            EXPECT_TRUE(eventsUntil([&] {
                lines += program.takeLines();
                return lines.contains("user remove chief");
            }));
            EXPECT_TRUE(lines.contains("user add chief"));
            EXPECT_TRUE(lines.contains("user guest"));
            EXPECT_TRUE(eventsUntil([&] { return watcher.userCount() == 1; }));
        } else {
            processEventsWaiting(300);
            lines += program.takeLines();
            EXPECT_EQ(watcher.userCount(), 1);
            EXPECT_EQ(watcher.guestPermissions(), 1u);
            for (const QByteArray& line : lines)
                EXPECT_FALSE(line.startsWith("user ")) << line.constData();
        }
        const QByteArray digest = passwordDigest(password, salt());
        for (const QByteArray& line : lines) {
            EXPECT_FALSE(line.contains(password.toUtf8())) << line.constData();
            EXPECT_FALSE(line.toLower().contains(digest.toHex())) << line.constData();
        }
    }
}

// On a network of its own behind a veth pair, the simulated controller program takes a new
// account and a changed password; tshark on the link sees both passwords only as their 32-byte
// digests. Without root the test skips.
TEST(ControllerUsersNamespace, PasswordsTravelOnlyAsTheirDigests)
{
    const NetworkScopeGuard everywhere{NetworkScope::All};
    NamespacePair network;
    if (!network.isReady())
        GTEST_SKIP() << network.reason().toStdString();
    NetworkInterfaces::clear();
    NetworkInterfaces::refresh();
    const NodeKey key(7, QStringLiteral("7604"));
    NamespaceController program(
        network, {QStringLiteral("--serial"), key.serial, QStringLiteral("--version"),
                  QStringLiteral("2.0.3"), QStringLiteral("--subnet"), QStringLiteral("24"),
                  QStringLiteral("--rights"), QStringLiteral("0"), QStringLiteral("--salt"),
                  QString::fromLatin1(salt().toHex()), QStringLiteral("--user"),
                  QStringLiteral("admin:secret:7")});
    ASSERT_TRUE(program.started()) << program.transcript();
    FieldCapture capture(network, QStringLiteral("tcp or udp port 6038"),
                         {QStringLiteral("tcp.payload")});
    ASSERT_TRUE(capture.isReady()) << capture.errors().toStdString();

    NodeController nodes;
    nodes.setLoginSaltSource(salt);
    nodes.start();
    ASSERT_TRUE(eventsUntil([&] { return nodes.isConnected(key); }, 30000))
        << program.transcript();
    ASSERT_EQ(nodes.login(key, QStringLiteral("admin"), QStringLiteral("secret")), 4);
    NodeEditor editor(&nodes);
    editor.setNodeKey(key);
    ASSERT_TRUE(eventsUntil([&] { return editor.userCount() == 1; }, 20000));
    NodeUserEditor users(&editor);

    const QString created = QStringLiteral("first-Pa55word");
    ASSERT_EQ(users.beginCreate(), 0);
    users.userNameValidator().setUsername(QStringLiteral("chief"));
    users.passwordValidator().setPassword(created);
    users.passwordValidator().setConfirmation(created);
    EXPECT_TRUE(users.commit());
    ASSERT_TRUE(program.waitFor("user add chief")) << program.transcript();
    ASSERT_TRUE(eventsUntil([&] { return editor.userCount() == 2; }, 20000));

    const QString changed = QStringLiteral("second-Pa55word");
    users.beginModify(QStringLiteral("chief"));
    users.passwordValidator().setPassword(changed);
    users.passwordValidator().setConfirmation(changed);
    EXPECT_TRUE(users.commit());
    ASSERT_TRUE(program.waitFor("user change chief")) << program.transcript();
    nodes.stop();

    // Every TCP payload on the link, both ways, in the order seen.
    QByteArray stream;
    for (QStringList packet : capture.waitFor(1000000, 3000))
        if (!packet.isEmpty())
            stream += QByteArray::fromHex(packet[0].remove(QLatin1Char(':')).toLatin1());
    // The account's name travels as it is: the capture saw the edits.
    ASSERT_TRUE(stream.contains("chief"));
    for (const QString& password : {created, changed, QStringLiteral("secret")}) {
        SCOPED_TRACE(password.toStdString());
        EXPECT_FALSE(stream.contains(password.toUtf8()));
    }
    for (const QString& password : {created, changed}) {
        const QByteArray digest = passwordDigest(password, salt());
        ASSERT_EQ(digest.size(), 32);
        EXPECT_TRUE(stream.contains(digest)) << password.toStdString();
    }
}

// The focus on a real X server: a name or password that Finish refuses takes the focus.
class ControllerUsersFocusX11 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs a real X server (run under Xvfb by ctest)";
        nodes.setLoginSaltSource(salt);
        SimulatedController::Identity identity;
        identity.serial = QStringLiteral("7602");
        identity.version = QStringLiteral("2.0.3");
        identity.subnet = QStringLiteral("8");
        identity.salt = salt();
        identity.accounts.push_back({QStringLiteral("admin"), QStringLiteral("secret"), 0x7});
        controller = connectLoopbackController(nodes, addresses, identity);
        ASSERT_TRUE(controller) << "the simulated controller is connected";
        editor.setNodeKey(NodeKey(7, identity.serial));
        ASSERT_TRUE(eventsUntil([&] { return editor.userCount() == 1; }));
        window.resize(700, 600);
        new QVBoxLayout(&window);
        page = new EditUserPage(&window, users);
        page->retranslate();
        window.layout()->addWidget(page);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // No window manager runs on the test's X server: the window asks for the input focus.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    bool holdsFocus(const QWidget* widget) const
    {
        const QWidget* focused = QApplication::focusWidget();
        return focused && (focused == widget || widget->isAncestorOf(focused));
    }

    void enterNewAccount(const QString& name, const QString& password, const QString& again)
    {
        ASSERT_EQ(users.beginCreate(), 0);
        page->enter();
        page->usernameWidget()->lineEdit()->setText(name);
        page->passwordWidget()->passwordLine()->widget()->setText(password);
        page->passwordWidget()->confirmationLine()->widget()->setText(again);
        // The focus starts elsewhere, on the last box.
        page->adminBox()->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }

    NodeController nodes;
    std::set<QString> addresses;
    std::unique_ptr<SimulatedController> controller;
    NodeEditor editor{&nodes};
    NodeUserEditor users{&editor};
    QWidget window;
    EditUserPage* page = nullptr;
};

TEST_F(ControllerUsersFocusX11, AMismatchedConfirmationFocusesThePassword)
{
    enterNewAccount(QStringLiteral("newcomer"), QStringLiteral("secret9"),
                    QStringLiteral("secret8"));
    EXPECT_FALSE(page->leave(HelperLeaveReason::Finish));
    EXPECT_TRUE(eventsUntil([&] { return holdsFocus(page->passwordWidget()); }));
    EXPECT_TRUE(controller->recorded().userEdits.empty());
}

TEST_F(ControllerUsersFocusX11, ATooLongNameFocusesTheNameBeforeThePassword)
{
    enterNewAccount(QString(29, QLatin1Char('n')), QStringLiteral("secret9"),
                    QStringLiteral("secret8"));
    EXPECT_FALSE(page->leave(HelperLeaveReason::Finish));
    EXPECT_TRUE(eventsUntil([&] { return holdsFocus(page->usernameWidget()); }));
    EXPECT_TRUE(controller->recorded().userEdits.empty());
}

} // namespace ControllerUsersTesting

// The controller user editor: the account limit, the first account, the permission rules while
// editing, the protection of the last administrator and of the logged-in account, and what a
// commit sends for each mode.
#include "network/editors/node_user_editor.h"

#include "network/node_editor.h"
#include "node_table_double.h"
#include "protocols/login_digest.h"
#include "model/password_edit_validator.h"
#include "model/username_edit_validator.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace NodeTableTesting;

namespace NodeUserEditorTesting {

const NodeKey secured(7, QStringLiteral("U-1"));

struct Sent
{
    QString operation;
    QString name;
    std::optional<QString> newName;
    std::optional<std::uint32_t> rights;
    std::optional<QByteArray> digest;
    QString password;
};

class NodeUserEditorTest : public ::testing::Test
{
protected:
    NodeUserEditorTest() : users(&editor)
    {
        table.records[secured] = localNode();
        editor.setSource(table.source());
        NodeEditor::Requests requests;
        requests.createUser = [this](const NodeKey&, const QString& name, std::uint32_t rights,
                                     const QString& password) {
            sent.push_back({QStringLiteral("create"), name, {}, rights, {}, password});
            return answer;
        };
        requests.modifyUser = [this](const NodeKey&, const QString& name,
                                     const std::optional<QString>& newName,
                                     const std::optional<std::uint32_t>& rights,
                                     const std::optional<QByteArray>& digest) {
            sent.push_back({QStringLiteral("modify"), name, newName, rights, digest, {}});
            return answer;
        };
        requests.deleteUser = [this](const NodeKey&, const QString& name) {
            sent.push_back({QStringLiteral("delete"), name, {}, {}, {}, {}});
            return answer;
        };
        requests.setGuestPermissions = [this](const NodeKey&, std::uint32_t rights) {
            sent.push_back({QStringLiteral("guest"), {}, {}, rights, {}, {}});
            return answer;
        };
        editor.setRequests(requests);
        editor.setNodeKey(secured);
    }

    void setAccounts(const std::map<QString, std::uint32_t>& accounts, std::uint32_t guest = 0)
    {
        table.records[secured].status.userAccounts = accounts;
        table.records[secured].status.guestRights = guest;
        editor.onNodeEvent(secured);
    }

    NodeTableDouble table;
    NodeEditor editor;
    NodeUserEditor users;
    std::vector<Sent> sent;
    int answer = 0;
};

std::map<QString, std::uint32_t> accounts(int count)
{
    std::map<QString, std::uint32_t> result;
    for (int i = 0; i < count; ++i)
        result[QStringLiteral("user%1").arg(i)] = 0x3;
    return result;
}

} // namespace NodeUserEditorTesting

using namespace NodeUserEditorTesting;

TEST_F(NodeUserEditorTest, AtMostSixteenAccountsAndTheFirstIsAnAdministrator)
{
    QSignalSpy started(&users, &NodeUserEditor::editStarted);
    setAccounts(accounts(16));
    EXPECT_EQ(users.beginCreate(), 1);
    EXPECT_EQ(started.count(), 0);
    EXPECT_EQ(users.mode(), NodeUserEditor::Idle);
    setAccounts(accounts(15));
    EXPECT_EQ(users.beginCreate(), 0);
    EXPECT_EQ(started.count(), 1);
    EXPECT_EQ(users.mode(), NodeUserEditor::Create);
    EXPECT_EQ(users.permissions(), 0x3u);
    EXPECT_EQ(users.editable(), 0x6u);

    setAccounts({});
    EXPECT_EQ(users.beginCreate(), 0);
    EXPECT_EQ(users.permissions(), 0x7u);
    EXPECT_EQ(users.editable(), 0x2u);
    users.setPermission(NodeUserEditor::Admin, false);
    EXPECT_EQ(users.permissions(), 0x7u) << "Admin is not editable";

    setAccounts(accounts(255));
    EXPECT_EQ(users.beginCreate(), 1);
}

TEST_F(NodeUserEditorTest, PermissionBitsImplyEachOther)
{
    setAccounts({{QStringLiteral("boss"), 0x7}, {QStringLiteral("me"), 0x4}});
    users.beginModify(QStringLiteral("boss"));
    EXPECT_EQ(users.permissions(), 0x7u);
    EXPECT_EQ(users.editable(), 0x4u);
    users.setPermission(NodeUserEditor::Admin, false);
    EXPECT_EQ(users.permissions(), 0x3u);
    EXPECT_EQ(users.editable(), 0x6u);
    users.setPermission(NodeUserEditor::Control, false);
    EXPECT_EQ(users.permissions(), 0x1u);
    EXPECT_EQ(users.editable(), 0x7u);
    users.setPermission(NodeUserEditor::Admin, true);
    EXPECT_EQ(users.permissions(), 0x7u);
    EXPECT_EQ(users.editable(), 0x4u) << "Admin locks Control and Status";
    users.setPermission(NodeUserEditor::Status, false);
    EXPECT_EQ(users.permissions(), 0x7u) << "a bit that is not editable changes nothing";

    // beginModify: 0x5 for an Admin, 0x7 otherwise, minus Status under Control, minus Admin for
    // the logged-in user.
    table.authenticated.insert(secured);
    table.loggedInAs[secured] = QStringLiteral("me");
    setAccounts({{QStringLiteral("boss"), 0x7},
                 {QStringLiteral("me"), 0x4},
                 {QStringLiteral("ctl"), 0x2},
                 {QStringLiteral("view"), 0x1},
                 {QStringLiteral("odd"), 0xF0}});
    const struct
    {
        const char* name;
        std::uint32_t permissions;
        std::uint32_t editable;
    } cases[] = {{"boss", 0x7, 0x4}, {"me", 0x7, 0x0},   {"ctl", 0x3, 0x6},
                 {"view", 0x1, 0x7}, {"odd", 0xF0, 0x7}, {"nobody", 0x0, 0x7}};
    for (const auto& c : cases) {
        users.beginModify(QString::fromLatin1(c.name));
        EXPECT_EQ(users.permissions(), c.permissions) << c.name;
        EXPECT_EQ(users.editable(), c.editable) << c.name;
        EXPECT_EQ(users.mode(), NodeUserEditor::Modify);
    }

    for (const auto& [guest, permissions, editable] :
         {std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>{0x4, 0x7, 0x0},
          {0x2, 0x3, 0x2},
          {0x1, 0x1, 0x3},
          {0x0, 0x0, 0x3}}) {
        setAccounts({}, guest);
        users.beginEditGuest();
        EXPECT_EQ(users.permissions(), permissions) << guest;
        EXPECT_EQ(users.editable(), editable) << guest;
        EXPECT_EQ(users.mode(), NodeUserEditor::Guest);
    }
}

TEST_F(NodeUserEditorTest, TheLastAdminAndTheLoggedInAccountAreProtected)
{
    setAccounts({{QStringLiteral("boss"), 0x7}, {QStringLiteral("op"), 0x3}});
    EXPECT_EQ(users.deleteUser(QStringLiteral("boss")), 2);
    table.authenticated.insert(secured);
    table.loggedInAs[secured] = QStringLiteral("op");
    EXPECT_EQ(users.deleteUser(QStringLiteral("op")), 3);
    EXPECT_TRUE(sent.empty());
    setAccounts({{QStringLiteral("boss"), 0x7}, {QStringLiteral("op"), 0x7}});
    EXPECT_EQ(users.deleteUser(QStringLiteral("boss")), 0) << "another Admin remains";
    setAccounts({{QStringLiteral("op"), 0x7}});
    EXPECT_EQ(users.deleteUser(QStringLiteral("op")), 0) << "the last account";
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].operation, QStringLiteral("delete"));
    EXPECT_EQ(sent[1].name, QStringLiteral("op"));
}

TEST_F(NodeUserEditorTest, ACommitSendsWhatTheModeAndTheTypedFieldsAsk)
{
    setAccounts({{QStringLiteral("boss"), 0x7}, {QStringLiteral("op"), 0x3}});
    users.beginModify(QStringLiteral("op"));
    EXPECT_TRUE(users.commit());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].operation, QStringLiteral("modify"));
    EXPECT_EQ(sent[0].name, QStringLiteral("op"));
    EXPECT_FALSE(sent[0].newName) << "the same name";
    EXPECT_FALSE(sent[0].digest) << "no password typed";
    EXPECT_EQ(sent[0].rights, std::optional<std::uint32_t>(0x3));
    EXPECT_EQ(users.mode(), NodeUserEditor::Idle);

    users.beginModify(QStringLiteral("op"));
    users.userNameValidator().setUsername(QStringLiteral("operator"));
    users.passwordValidator().setPassword(QStringLiteral("new secret"));
    users.setPermission(NodeUserEditor::Admin, true);
    answer = 5;
    EXPECT_FALSE(users.commit());
    EXPECT_EQ(sent[1].newName, std::optional<QString>(QStringLiteral("operator")));
    EXPECT_EQ(sent[1].digest,
              std::optional<QByteArray>(passwordDigest(QStringLiteral("new secret"))));
    EXPECT_EQ(sent[1].rights, std::optional<std::uint32_t>(0x7));
    EXPECT_EQ(users.mode(), NodeUserEditor::Idle);

    answer = 0;
    ASSERT_EQ(users.beginCreate(), 0);
    users.userNameValidator().setUsername(QStringLiteral("new"));
    users.passwordValidator().setPassword(QStringLiteral("typed"));
    EXPECT_TRUE(users.commit());
    EXPECT_EQ(sent[2].operation, QStringLiteral("create"));
    EXPECT_EQ(sent[2].name, QStringLiteral("new"));
    EXPECT_EQ(sent[2].password, QStringLiteral("typed")) << "the connection digests it";
    EXPECT_EQ(sent[2].rights, std::optional<std::uint32_t>(0x3));

    users.beginEditGuest();
    users.setPermission(NodeUserEditor::Control, true);
    EXPECT_TRUE(users.commit());
    EXPECT_EQ(sent[3].operation, QStringLiteral("guest"));
    EXPECT_EQ(sent[3].rights, std::optional<std::uint32_t>(0x3));

    users.beginModify(QStringLiteral("op"));
    users.cancel();
    EXPECT_EQ(users.mode(), NodeUserEditor::Idle);
    EXPECT_TRUE(users.userName().isEmpty());
    EXPECT_EQ(sent.size(), 4u);
}

TEST_F(NodeUserEditorTest, TheNameCheckAsksTheFollowedNodeAndTheTextsStand)
{
    setAccounts({{QStringLiteral("op"), 0x3}});
    users.beginCreate();
    users.userNameValidator().setUsername(QStringLiteral("op"));
    users.userNameValidator().validate();
    EXPECT_FALSE(users.userNameValidator().flags().testFlag(UsernameEditValidator::Free));
    users.userNameValidator().setUsername(QString(29, QChar('x')));
    EXPECT_FALSE(users.userNameValidator().isAcceptable()) << "more than 28 bytes";
    users.userNameValidator().setUsername(QStringLiteral("free"));
    EXPECT_TRUE(users.userNameValidator().isAcceptable());

    EXPECT_EQ(NodeUserEditor::tooManyUsersText(QStringLiteral("Lobby"), 16),
              QStringLiteral("Lobby already has the maximum number of 16 user account(s)."));
    EXPECT_EQ(NodeUserEditor::lastAdminText(),
              QStringLiteral("The last admin account can only be deleted if it is the last "
                             "remaining account."));
    EXPECT_EQ(NodeUserEditor::loggedInAccountText(),
              QStringLiteral("The logged-in account can only be deleted if it is the last "
                             "remaining account."));
    EXPECT_EQ(NodeUserEditor::createFailedText(), QStringLiteral("The user couldn't be created."));
}

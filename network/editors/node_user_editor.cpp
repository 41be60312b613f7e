#include "network/editors/node_user_editor.h"

#include "network/node_editor.h"
#include "model/password_edit_validator.h"
#include "model/username_edit_validator.h"

#include <QPointer>

NodeUserEditor::NodeUserEditor(NodeEditor* editor)
    : m_editor(editor), m_passwordValidator(std::make_shared<PasswordEditValidator>())
{
    // The name check asks the node the editor follows now, whatever key the validator holds.
    const QPointer<NodeEditor> watched(editor);
    m_userNameValidator = std::make_shared<UsernameEditValidator>(
        editor ? editor->nodeKey() : NodeKey(), [watched](const NodeKey&, const QString& name) {
            return watched && watched->hasUser(name);
        });
}

NodeUserEditor::~NodeUserEditor() = default;

std::uint32_t NodeUserEditor::withImpliedPermissions(std::uint32_t permissions)
{
    if (permissions & Admin)
        permissions |= Control;
    if (permissions & Control)
        permissions |= Status;
    return permissions;
}

void NodeUserEditor::clear()
{
    m_userName.clear();
    m_permissions = 0;
    m_mode = Idle;
}

int NodeUserEditor::beginCreate()
{
    clear();
    if (m_editor->userCount() > maximumUsers - 1)
        return 1;
    m_userNameValidator->reset(QString());
    m_passwordValidator->reset();
    m_permissions = Status | Control;
    m_editable = Control | Admin;
    // The first account is an administrator.
    if (m_editor->userCount() == 0) {
        m_permissions = Status | Control | Admin;
        m_editable = Control;
    }
    m_mode = Create;
    emit editStarted();
    return 0;
}

void NodeUserEditor::beginModify(const QString& userName)
{
    clear();
    m_userName = userName;
    m_userNameValidator->reset(userName);
    m_passwordValidator->reset();
    const std::uint32_t read = m_editor->userPermissions(userName);
    m_permissions = withImpliedPermissions(read);
    m_editable = (read & Admin) ? (Status | Admin) : (Status | Control | Admin);
    if (m_permissions & Control)
        m_editable &= ~Status;
    // The logged-in user cannot take away or grant its own Admin bit.
    if (m_editor->isLoggedInUser(userName))
        m_editable &= ~Admin;
    m_mode = Modify;
    emit editStarted();
}

void NodeUserEditor::beginEditGuest()
{
    const std::uint32_t read = m_editor->guestPermissions();
    m_permissions = withImpliedPermissions(read);
    if (read & Admin)
        m_editable = 0;
    else if (m_permissions & Control)
        m_editable = Control;
    else
        m_editable = Status | Control;
    m_mode = Guest;
    emit editStarted();
}

void NodeUserEditor::setPermission(std::uint32_t mask, bool on)
{
    if ((m_editable & mask) == 0)
        return;
    const std::uint32_t changed = on ? (m_permissions | mask) : (m_permissions & ~mask);
    std::uint32_t editable = m_editable & Admin;
    if ((changed & Admin) == 0)
        editable |= Control;
    const std::uint32_t control = (changed & Admin) ? Control : (changed & Control);
    if (control == 0)
        editable |= Status;
    m_editable = editable;
    m_permissions = withImpliedPermissions(changed);
}

int NodeUserEditor::deleteUser(const QString& userName)
{
    const int count = m_editor->userCount();
    if (m_editor->isAdmin(userName) && m_editor->adminCount() == 1 && count > 1)
        return 2;
    if (m_editor->isLoggedInUser(userName) && count > 1)
        return 3;
    m_editor->deleteUser(userName);
    return 0;
}

bool NodeUserEditor::commit()
{
    const QString typedName = m_userNameValidator->username();
    const QString password = m_passwordValidator->password();
    const int mode = m_mode;
    const QString formerName = m_userName;
    const std::uint32_t permissions = m_permissions;
    // The request waits for the node in a nested event loop: the edit is over before it runs.
    clear();
    int result = 1;
    if (mode == Guest) {
        result = m_editor->setGuestPermissions(permissions);
    } else if (mode == Modify) {
        const std::optional<QString> newName =
            typedName != formerName ? std::optional<QString>(typedName) : std::nullopt;
        const std::optional<QByteArray> digest =
            password.isEmpty() ? std::nullopt
                               : std::optional<QByteArray>(m_editor->passwordDigest(password));
        result = m_editor->modifyUser(formerName, newName, permissions, digest);
    } else {
        // The controller connection digests the password itself.
        result = m_editor->createUser(typedName, permissions, password);
    }
    return result == 0;
}

void NodeUserEditor::cancel()
{
    clear();
}

QString NodeUserEditor::tooManyUsersText(const QString& nodeName, int count)
{
    return tr("%1 already has the maximum number of %n user account(s).", nullptr, count)
        .arg(nodeName);
}

QString NodeUserEditor::lastAdminText()
{
    return tr("The last admin account can only be deleted if it is the last remaining account.");
}

QString NodeUserEditor::loggedInAccountText()
{
    return tr("The logged-in account can only be deleted if it is the last remaining account.");
}

QString NodeUserEditor::createFailedText()
{
    return tr("The user couldn't be created.");
}

// The model behind the pages that create, modify and delete a controller's user accounts and
// set its guest permissions. It holds the account being edited, keeps the permission bits
// consistent (Admin implies Control, Control implies Status; an implied bit is not editable),
// protects the last administrator and the logged-in account, and sends the result through the
// node editor. The pages read the permissions, the editable mask, the mode and the two
// validators, and bind their Status, Control and Admin check boxes to `setPermission`. Main
// thread only.
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

class NodeEditor;
class PasswordEditValidator;
class UsernameEditValidator;

class NodeUserEditor : public QObject
{
    Q_OBJECT

public:
    enum Mode { Idle = 0, Create = 1, Modify = 2, Guest = 3 };
    static constexpr std::uint32_t Status = 0x1;
    static constexpr std::uint32_t Control = 0x2;
    static constexpr std::uint32_t Admin = 0x4;
    // The accounts a controller may hold through this editor.
    static constexpr int maximumUsers = 16;

    explicit NodeUserEditor(NodeEditor* editor);
    ~NodeUserEditor() override;

    // Admin sets Control, then Control sets Status.
    static std::uint32_t withImpliedPermissions(std::uint32_t permissions);

    // 0 when an edit started; 1 when the node already has the most accounts allowed.
    int beginCreate();
    void beginModify(const QString& userName);
    void beginEditGuest();
    // Sets or clears the bits of the mask when the edit lets the user change any of them.
    void setPermission(std::uint32_t mask, bool on);
    // 0 deleted; 2 refused, the last Admin while other accounts remain; 3 refused, the
    // logged-in account while other accounts remain.
    int deleteUser(const QString& userName);
    // Sends the edit and returns to idle; true when the node accepted it.
    bool commit();
    void cancel();

    int mode() const { return m_mode; }
    std::uint32_t permissions() const { return m_permissions; }
    std::uint32_t editable() const { return m_editable; }
    const QString& userName() const { return m_userName; }
    UsernameEditValidator& userNameValidator() const { return *m_userNameValidator; }
    PasswordEditValidator& passwordValidator() const { return *m_passwordValidator; }
    // The same validators, for the edit widgets that share them with the page.
    const std::shared_ptr<UsernameEditValidator>& sharedUserNameValidator() const
    {
        return m_userNameValidator;
    }
    const std::shared_ptr<PasswordEditValidator>& sharedPasswordValidator() const
    {
        return m_passwordValidator;
    }

    // The refusal texts of the user-database pages.
    static QString tooManyUsersText(const QString& nodeName, int count);
    static QString lastAdminText();
    static QString loggedInAccountText();
    static QString createFailedText();

signals:
    void editStarted();

private:
    void clear();

    NodeEditor* m_editor;
    int m_mode = Idle;
    std::shared_ptr<UsernameEditValidator> m_userNameValidator;
    std::shared_ptr<PasswordEditValidator> m_passwordValidator;
    QString m_userName;
    std::uint32_t m_permissions = 0;
    std::uint32_t m_editable = 0;
};

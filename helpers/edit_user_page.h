// The page that creates or edits one account of a controller: its name, an optional new password
// and the Status, Control and Admin permissions, as the helper's user editor allows them (implied
// permissions ticked and locked at once). Finish checks the name and password, moving the focus
// to the one at fault, then sends the edit; the page is left whatever the controller answers, and
// a new account it refused is announced with createFailed. Back and Cancel drop the edit.
#pragma once

#include "widgets/util/helper/helper_page.h"

#include <array>
#include <cstdint>

class NodeUserEditor;
class PasswordEditWidget;
class QCheckBox;
class QLabel;
class TovikTitleLabel;
class UsernameEditWidget;

class EditUserPage : public HelperPage
{
    Q_OBJECT

public:
    EditUserPage(QWidget* helper, NodeUserEditor& editor);
    ~EditUserPage() override;

    bool isValid() const override;
    void enter() override;
    bool leave(HelperLeaveReason reason) override;
    void retranslate() override;

    TovikTitleLabel* title() const { return m_title; }
    UsernameEditWidget* usernameWidget() const { return m_username; }
    PasswordEditWidget* passwordWidget() const { return m_password; }
    QCheckBox* statusBox() const { return m_boxes[0]; }
    QCheckBox* controlBox() const { return m_boxes[1]; }
    QCheckBox* adminBox() const { return m_boxes[2]; }

signals:
    // The controller refused (or did not answer) the new account this page sent.
    void createFailed();

private:
    void loadBoxes();
    void onToggled(std::uint32_t bit, bool on);
    // New account: typed, long enough and confirmed; existing one: also nothing typed.
    bool isPasswordAcceptable() const;
    bool finish();

    NodeUserEditor& m_editor;
    TovikTitleLabel* m_title;
    UsernameEditWidget* m_username;
    PasswordEditWidget* m_password;
    QLabel* m_permissionsLabel;
    std::array<QCheckBox*, 3> m_boxes{};
    // What the open edit was when the page was entered.
    bool m_newAccount = true;
    QString m_editedName;
};

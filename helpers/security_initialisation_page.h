// The page that initialises the security of a controller that has none yet: a switch asks
// whether security is to be enabled and, while it is on, the user name and password of the first
// account are entered and checked. Leaving it forward sends them through the node editor (the
// password only as its digest); with the switch off the controller is initialised with security
// disabled. Used by the preparation module and the configure-controller helper.
#pragma once

#include "widgets/util/helper/helper_page.h"

#include <memory>

class NodeEditor;
class PasswordEditValidator;
class PasswordEditWidget;
class QLabel;
class SwitchControl;
class TovikHeaderLabel;
class UsernameEditValidator;
class UsernameEditWidget;

class SecurityInitialisationPage : public HelperPage
{
    Q_OBJECT

public:
    SecurityInitialisationPage(QWidget* helper, NodeEditor& editor);
    ~SecurityInitialisationPage() override;

    SwitchControl* securitySwitch() const { return m_switch; }
    UsernameEditWidget* usernameWidget() const { return m_username; }
    PasswordEditWidget* passwordWidget() const { return m_password; }
    TovikHeaderLabel* header() const { return m_header; }
    QLabel* questionLabel() const { return m_question; }
    const UsernameEditValidator& usernameValidator() const { return *m_usernameValidator; }
    const PasswordEditValidator& passwordValidator() const { return *m_passwordValidator; }

    bool isValid() const override;
    void enter() override;
    bool leave(HelperLeaveReason reason) override;
    void retranslate() override;

private:
    void reset();
    void onSwitchToggled(bool on);
    void updateTexts();
    bool commit();

    NodeEditor& m_editor;
    std::shared_ptr<UsernameEditValidator> m_usernameValidator;
    std::shared_ptr<PasswordEditValidator> m_passwordValidator;
    TovikHeaderLabel* m_header;
    QLabel* m_question;
    SwitchControl* m_switch;
    UsernameEditWidget* m_username;
    PasswordEditWidget* m_password;
    bool m_securityOn = false;
};

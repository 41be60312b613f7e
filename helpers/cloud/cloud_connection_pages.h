// The four pages of the remote-site connection dialog, each working only on the configurator and
// its current connection: the summary with the six remote-site actions as cards, the portal's
// domain name, the login with its two-factor step, and the choice of a site. The waiting page
// between login and site list is a plain `WaitForPredicatePage` of the module.
#pragma once

#include "widgets/util/helper/helper_list_page.h"
#include "widgets/util/helper/helper_page.h"

#include <QString>

class CardButton;
class CheckedItemDelegate;
class CloudConnectionConfigurator;
class CloudTwoFactorAuthenticationWidget;
class HelperLoginWidget;
class QLabel;
class QLineEdit;
class QStackedWidget;
class TovikHeaderLabel;
class TovikTitleLabel;

class ConfigureCloudConnectionPage : public HelperPage
{
    Q_OBJECT
public:
    ConfigureCloudConnectionPage(QWidget* helper, CloudConnectionConfigurator& configurator);
    ~ConfigureCloudConnectionPage() override;

    void enter() override;
    void retranslate() override;

    CardButton* connectCard() const { return m_connect; }
    CardButton* loginCard() const { return m_login; }
    CardButton* logoutCard() const { return m_logout; }
    CardButton* changePortalCard() const { return m_changePortal; }
    CardButton* changeSiteCard() const { return m_changeSite; }
    CardButton* disconnectCard() const { return m_disconnect; }

private:
    void updateDetails();

    CloudConnectionConfigurator& m_configurator;
    TovikTitleLabel* m_title;
    CardButton* m_connect;
    CardButton* m_login;
    CardButton* m_logout;
    CardButton* m_changePortal;
    CardButton* m_changeSite;
    CardButton* m_disconnect;
};

class SelectCloudPortalPage : public HelperPage
{
    Q_OBJECT
public:
    static QString settingsKey() { return QStringLiteral("Cloud/LastOriginDomain"); }

    SelectCloudPortalPage(QWidget* helper, CloudConnectionConfigurator& configurator);
    ~SelectCloudPortalPage() override;

    // The configurator takes the typed domain as the portal.
    void acceptPortal();

    bool isValid() const override;
    void enter() override;
    bool leave(HelperLeaveReason reason) override;
    void retranslate() override;

    QLineEdit* domainEdit() const { return m_edit; }

signals:
    void activated();

private:
    CloudConnectionConfigurator& m_configurator;
    TovikTitleLabel* m_title;
    QLabel* m_description;
    QLineEdit* m_edit;
    QLabel* m_message;
};

class CloudLoginPage : public HelperPage
{
    Q_OBJECT
public:
    enum LoginPageState : std::int32_t {
        Inactive = 0,
        Credentials = 1,
        LoggingIn = 2,
        Code = 3,
        VerifyingCode = 4,
        Done = 5
    };

    static QString settingsKey() { return QStringLiteral("Cloud/LastUsername"); }

    CloudLoginPage(QWidget* helper, CloudConnectionConfigurator& configurator);
    ~CloudLoginPage() override;

    // Verifies the code, logs in, or (in any other state) makes the page inactive.
    void submit();

    LoginPageState pageState() const { return m_state; }
    bool isValid() const override;
    void enter() override;
    bool leave(HelperLeaveReason reason) override;
    void retranslate() override;

    HelperLoginWidget* loginWidget() const { return m_loginWidget; }
    CloudTwoFactorAuthenticationWidget* codeWidget() const { return m_codeWidget; }
    QStackedWidget* stack() const { return m_stack; }

signals:
    // Return in the login form or the code field while the page is valid.
    void activated();

private:
    void logIn();
    void verifyCode();
    void updateHeader();
    void setPageState(LoginPageState state);

    CloudConnectionConfigurator& m_configurator;
    TovikHeaderLabel* m_header;
    QStackedWidget* m_stack;
    HelperLoginWidget* m_loginWidget;
    CloudTwoFactorAuthenticationWidget* m_codeWidget;
    LoginPageState m_state = Inactive;
};

class SelectCloudSitePage : public HelperListPage
{
    Q_OBJECT
public:
    SelectCloudSitePage(QWidget* helper, CloudConnectionConfigurator& configurator);
    ~SelectCloudSitePage() override;

    // The configurator takes the site model's current site.
    void selectCurrentSite();

    bool isValid() const override;
    void enter() override;
    void retranslate() override;
    void updateStyle() override;

private:
    CloudConnectionConfigurator& m_configurator;
    CheckedItemDelegate* m_delegate;
};

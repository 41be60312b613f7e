// The page on which the user logs into one controller with a user name and password, shown by
// the device helpers whenever an operation needs an authenticated connection (with a message
// that says why). Next, or Enter in a field, logs in through the node controller; the result's
// message shows under the fields. The helpers point the page's watcher at the node.
#pragma once

#include "widgets/util/helper/helper_page.h"

#include <QString>

class HelperLoginWidget;
class NodeController;
class NodeWatcher;
class TovikHeaderLabel;

class NodeLoginPage : public HelperPage
{
    Q_OBJECT

public:
    // NodeController::login's codes.
    enum Result {
        CommunicationError = 0,
        TimedOut = 1,
        InvalidCredentials = 2,
        InsufficientPrivileges = 3,
        Success = 4
    };

    NodeLoginPage(QWidget* helper, NodeController& controller);
    ~NodeLoginPage() override;

    NodeWatcher& watcher() const { return *m_watcher; }
    HelperLoginWidget* loginWidget() const { return m_login; }
    // The header's description: why a login is needed.
    void setMessage(const QString& message);
    int lastResult() const { return m_result; }

    // Online with both fields filled.
    bool isValid() const override;
    bool handlesNext() const override { return isValid(); }
    void next() override;
    void enter() override;
    // Finish leaves only with an authenticated node, logging in now when needed.
    bool leave(HelperLeaveReason reason) override;
    void retranslate() override;

    // Logs in unless already authenticated; true on success.
    bool login();

    static QString resultMessage(int result);

signals:
    void authenticated();

private:
    void updateHeader();

    NodeController& m_controller;
    NodeWatcher* m_watcher;
    int m_result = Success;
    TovikHeaderLabel* m_header;
    HelperLoginWidget* m_login;
};

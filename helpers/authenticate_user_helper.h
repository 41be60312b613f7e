// "Authenticate": logs the user into one controller so that its restricted functions become
// available. One login page; a successful login closes the helper as Finish ("Log In") does.
// Opened from the controller's "Log in..." with the controller's key.
#pragma once

#include "widgets/util/helper/helper_widget.h"

#include "model/node_key.h"

class NodeController;
class NodeLoginPage;

class AuthenticateUserHelper : public HelperWidget
{
    Q_OBJECT

public:
    AuthenticateUserHelper(NodeController& controller, const NodeKey& key, QWidget* parent);
    ~AuthenticateUserHelper() override;

    NodeLoginPage* loginPage() const { return m_loginPage; }

    void retranslate() override;
    QString finishButtonText() const override;

private:
    NodeLoginPage* m_loginPage;
};

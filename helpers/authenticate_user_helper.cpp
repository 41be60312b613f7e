#include "helpers/authenticate_user_helper.h"

#include "helpers/node_login_page.h"

#include "network/node_watcher.h"

AuthenticateUserHelper::AuthenticateUserHelper(NodeController& controller, const NodeKey& key,
                                               QWidget* parent)
    : HelperWidget(parent), m_loginPage(new NodeLoginPage(this, controller))
{
    m_loginPage->setButtonMask(HelperNavigation::Finish | HelperNavigation::Cancel);
    m_loginPage->watcher().setNodeKey(key);
    addPage(0, m_loginPage);
    connect(m_loginPage, &NodeLoginPage::authenticated, this, &QDialog::accept);
}

AuthenticateUserHelper::~AuthenticateUserHelper() = default;

void AuthenticateUserHelper::retranslate()
{
    setTitle(tr("Authenticate"));
    m_loginPage->setMessage(tr("Enter your credentials to access restricted functions."));
    HelperWidget::retranslate();
}

QString AuthenticateUserHelper::finishButtonText() const
{
    return tr("Log In");
}

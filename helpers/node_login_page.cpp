#include "helpers/node_login_page.h"

#include "helpers/helper_login_widget.h"

#include "network/node_controller.h"
#include "network/node_watcher.h"

#include "widgets/tovik_header_label.h"

#include <QVBoxLayout>

NodeLoginPage::NodeLoginPage(QWidget* helper, NodeController& controller)
    : HelperPage(helper), m_controller(controller), m_watcher(new NodeWatcher(&controller)),
      m_header(new TovikHeaderLabel(this)), m_login(new HelperLoginWidget(this))
{
    m_watcher->setParent(this);
    pageFlags |= HelperPageFlag::SkipOnBack;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_header);
    layout->addItem(createHelperSpacer());
    layout->addWidget(m_login);
    layout->addStretch(1);
    setFocusProxy(m_login);

    connect(m_watcher, &NodeWatcher::nodeChanged, this, [this] {
        updateHeader();
        emit validityChanged();
    });
    connect(m_login, &HelperLoginWidget::usernameChanged, this, &HelperPage::historyChanged);
    connect(m_login, &HelperLoginWidget::passwordChanged, this, &HelperPage::historyChanged);
    connect(m_login, &HelperLoginWidget::activated, this, [this] { login(); });
}

NodeLoginPage::~NodeLoginPage() = default;

QString NodeLoginPage::resultMessage(int result)
{
    switch (result) {
    case CommunicationError:
        return tr("There was a communication error");
    case TimedOut:
        return tr("The login attempt timed out");
    case InvalidCredentials:
        return tr("Invalid credentials");
    case InsufficientPrivileges:
        return tr("This user has insufficient privileges");
    default:
        return QString();
    }
}

void NodeLoginPage::setMessage(const QString& message)
{
    m_header->setDescription(message);
}

bool NodeLoginPage::isValid() const
{
    return m_watcher->isOnline() && !m_login->username().isEmpty() &&
           !m_login->password().isEmpty();
}

void NodeLoginPage::next()
{
    login();
}

bool NodeLoginPage::login()
{
    // Logged in meanwhile (a remembered login replayed on reconnection, another login to the
    // same session): the helper moves on as after a login from this page, else it would stay
    // here with nothing left to send.
    if (m_watcher->isAuthenticated()) {
        emit authenticated();
        return true;
    }
    m_result = m_controller.login(m_watcher->nodeKey(), m_login->username(), m_login->password());
    m_login->setMessage(resultMessage(m_result));
    switch (m_result) {
    case InvalidCredentials:
        m_login->focusPassword();
        return false;
    case InsufficientPrivileges:
        m_login->focusUsername();
        return false;
    case Success:
        emit authenticated();
        return true;
    default:
        return false;
    }
}

void NodeLoginPage::enter()
{
    m_login->clear();
}

bool NodeLoginPage::leave(HelperLeaveReason reason)
{
    if (reason != HelperLeaveReason::Finish)
        return true;
    return m_watcher->isAuthenticated() || login();
}

void NodeLoginPage::retranslate()
{
    updateHeader();
    m_login->setMessage(resultMessage(m_result));
    setNextButtonText(tr("Log In"));
}

void NodeLoginPage::updateHeader()
{
    if (m_watcher->nodeKey().isEmpty()) {
        m_header->setTitle(QString());
        m_login->setMessage(QString());
    } else {
        const QString name = m_watcher->displayNameWithSerial();
        m_header->setTitle(tr("Security is enabled on %1").arg(name));
        m_login->setMessage(m_watcher->isOnline() ? QString() : tr("%1 is not online.").arg(name));
    }
    setNextButtonText(tr("Log in"));
}

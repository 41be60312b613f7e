#include "helpers/cloud/cloud_connection_pages.h"

#include "helpers/cloud/cloud_connection_configurator.h"
#include "helpers/helper_login_widget.h"

#include "cloud/online_cloud_provider_library.h"
#include "model/cloud_connection.h"
#include "models/cloud_site_model.h"

#include "widgets/card_button.h"
#include "widgets/card_style.h"
#include "widgets/checked_item_delegate.h"
#include "widgets/cloud_two_factor_authentication_widget.h"
#include "widgets/tovik_header_label.h"
#include "widgets/tovik_title_label.h"

#include "zelkor_core/versioned_settings.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// A connection's origin domain as text: ASCII up to its first zero byte.
QString cloudOriginText(const CloudConnection* connection)
{
    if (!connection)
        return QString();
    const QByteArray& origin = connection->originDomain();
    const int end = origin.indexOf('\0');
    return QString::fromLatin1(end < 0 ? origin : origin.left(end));
}

CardButton* makeCloudActionCard(QWidget* parent, QAction* action, CardStyle::Options options)
{
    auto* card = new CardButton(parent);
    card->setDefaultAction(action);
    card->cardStyle().options |= options;
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return card;
}

// Shows the card's detail line only while it has a text.
void setCloudCardDetail(CardButton* card, const QString& detail)
{
    card->cardStyle().detail = detail;
    if (detail.isEmpty())
        card->cardStyle().options &= ~CardStyle::Options(CardStyle::ShowDetailedText);
    else
        card->cardStyle().options |= CardStyle::ShowDetailedText;
    card->updateGeometry();
    card->update();
}

} // namespace

// ---------------------------------------------------------------------------------------------

ConfigureCloudConnectionPage::ConfigureCloudConnectionPage(
    QWidget* helper, CloudConnectionConfigurator& configurator)
    : HelperPage(helper), m_configurator(configurator), m_title(new TovikTitleLabel(this)),
      m_connect(makeCloudActionCard(this, configurator.connectAction(), CardStyle::ShowArrow)),
      m_login(makeCloudActionCard(this, configurator.loginAction(), CardStyle::ShowArrow)),
      m_logout(makeCloudActionCard(this, configurator.logoutAction(), {})),
      m_changePortal(
          makeCloudActionCard(this, configurator.changePortalAction(), CardStyle::ShowArrow)),
      m_changeSite(
          makeCloudActionCard(this, configurator.changeSiteAction(), CardStyle::ShowArrow)),
      m_disconnect(makeCloudActionCard(this, configurator.disconnectAction(), {}))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_connect);
    layout->addWidget(m_login);
    layout->addWidget(m_logout);
    layout->addWidget(m_changePortal);
    layout->addWidget(m_changeSite);
    layout->addStretch(1);
    layout->addWidget(m_disconnect);
    // Logout and disconnect act at once on the summary: its detail lines follow.
    connect(configurator.logoutAction(), &QAction::changed, this,
            &ConfigureCloudConnectionPage::updateDetails);
    connect(configurator.disconnectAction(), &QAction::changed, this,
            &ConfigureCloudConnectionPage::updateDetails);
}

ConfigureCloudConnectionPage::~ConfigureCloudConnectionPage() = default;

void ConfigureCloudConnectionPage::updateDetails()
{
    const CloudConnection* connection = m_configurator.currentConnection().get();
    setCloudCardDetail(m_changePortal, m_configurator.portalName());
    setCloudCardDetail(m_changeSite, connection ? connection->siteName() : QString());
}

void ConfigureCloudConnectionPage::enter()
{
    updateDetails();
}

void ConfigureCloudConnectionPage::retranslate()
{
    m_title->setText(tr("Configure Remote Site connection"));
}

// ---------------------------------------------------------------------------------------------

SelectCloudPortalPage::SelectCloudPortalPage(QWidget* helper,
                                             CloudConnectionConfigurator& configurator)
    : HelperPage(helper), m_configurator(configurator), m_title(new TovikTitleLabel(this)),
      m_description(new QLabel(this)), m_edit(new QLineEdit(this)), m_message(new QLabel(this))
{
    m_description->setWordWrap(true);
    m_message->setWordWrap(true);
    m_message->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addItem(createHelperSpacer());
    layout->addWidget(m_description);
    layout->addWidget(m_edit);
    layout->addItem(createHelperSpacer());
    layout->addWidget(m_message);
    layout->addStretch(1);
    setFocusProxy(m_edit);
    connect(m_edit, &QLineEdit::textChanged, this, &HelperPage::validityChanged);
    connect(m_edit, &QLineEdit::returnPressed, this, [this] {
        if (isValid())
            emit activated();
    });
}

SelectCloudPortalPage::~SelectCloudPortalPage() = default;

void SelectCloudPortalPage::acceptPortal()
{
    m_configurator.selectPortal(m_edit->text());
}

bool SelectCloudPortalPage::isValid() const
{
    return m_configurator.isKnownPortal(m_edit->text());
}

void SelectCloudPortalPage::enter()
{
    setButtonMask(HelperNavigationMask(m_configurator.portalPageButtons()));
    QString domain = cloudOriginText(m_configurator.currentConnection().get());
    if (domain.isEmpty())
        domain = VersionedSettings::instance()->value(settingsKey(), QString(), true).toString();
    m_edit->setText(domain);
    m_edit->selectAll();
}

bool SelectCloudPortalPage::leave(HelperLeaveReason)
{
    VersionedSettings::instance()->setValue(settingsKey(), m_edit->text());
    return true;
}

void SelectCloudPortalPage::retranslate()
{
    m_title->setText(tr("Select a Portal"));
    m_description->setText(tr("Enter the domain name of the Portal"));
}

// ---------------------------------------------------------------------------------------------

CloudLoginPage::CloudLoginPage(QWidget* helper, CloudConnectionConfigurator& configurator)
    : HelperPage(helper), m_configurator(configurator), m_header(new TovikHeaderLabel(this)),
      m_stack(new QStackedWidget(this)), m_loginWidget(new HelperLoginWidget(m_stack)),
      m_codeWidget(new CloudTwoFactorAuthenticationWidget(m_stack))
{
    m_header->setHiddenWhenEmpty(TovikHeaderLabel::Title | TovikHeaderLabel::Description, false);
    m_stack->addWidget(m_loginWidget);
    m_stack->addWidget(m_codeWidget);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_header);
    layout->addItem(createHelperSpacer());
    layout->addWidget(m_stack);
    layout->addStretch(1);
    setFocusProxy(m_stack);
    // Return submits only what the buttons would: never while a request is on its way (which
    // would drop its answer) and never a partial code.
    const auto forwardWhenValid = [this] {
        if (isValid())
            emit activated();
    };
    connect(m_loginWidget, &HelperLoginWidget::activated, this, forwardWhenValid);
    connect(m_codeWidget, &CloudTwoFactorAuthenticationWidget::activated, this, forwardWhenValid);
    connect(m_codeWidget, &CloudTwoFactorAuthenticationWidget::pinChanged, this,
            &HelperPage::validityChanged);
}

CloudLoginPage::~CloudLoginPage() = default;

bool CloudLoginPage::isValid() const
{
    switch (m_state) {
    case Credentials:
    case Done:
        return true;
    case Code:
        return m_codeWidget->pin().size() == CloudTwoFactorAuthenticationWidget::codeLength;
    default:
        return false;
    }
}

void CloudLoginPage::setPageState(LoginPageState state)
{
    m_state = state;
    updateHeader();
}

void CloudLoginPage::enter()
{
    setButtonMask(HelperNavigationMask(m_configurator.loginPageButtons()));
    m_loginWidget->clear();
    m_loginWidget->setMessage(QString());
    m_codeWidget->clear();
    m_codeWidget->setErrorText(QString());
    m_loginWidget->setUsername(
        VersionedSettings::instance()->value(settingsKey(), QString(), true).toString());
    setPageState(Credentials);
    emit validityChanged();
    m_stack->setCurrentWidget(m_loginWidget);
    setFocusProxy(m_loginWidget);
}

bool CloudLoginPage::leave(HelperLeaveReason)
{
    setPageState(Inactive);
    return true;
}

void CloudLoginPage::submit()
{
    if (m_state == Code)
        verifyCode();
    else if (m_state == Credentials)
        logIn();
    else
        setPageState(Inactive);
}

void CloudLoginPage::logIn()
{
    const std::shared_ptr<CloudConnection>& connection = m_configurator.currentConnection();
    if (!connection)
        return;
    // The API host always comes from the portal list: an origin the list does not know gets
    // no request, so no credentials go to a host the user did not choose.
    const QString origin = cloudOriginText(connection.get());
    OnlineCloudProviderLibrary* library = m_configurator.providerLibrary();
    if (!library || !library->hasProvider(origin)) {
        m_loginWidget->setMessage(
            tr("The portal %1 is not known. Use Change Portal to choose a portal.").arg(origin));
        return;
    }
    connection->setApiDomain(library->apiDomain(origin));

    setPageState(LoggingIn);
    emit validityChanged();
    const QString username = m_loginWidget->username();
    auto promise = connection->login(username, m_loginWidget->password());
    promise->setCallback(
        this, [this, username](const Cloud::LoginState& state, const QString& error) {
            if (m_state != LoggingIn)
                return;
            switch (state) {
            case Cloud::TwoFactorSetupRequired:
                m_loginWidget->setMessage(
                    tr("This account requires two factor authentication. Please set this up on the "
                       "Remote Site then try to login again."));
                setPageState(Inactive);
                break;
            case Cloud::TwoFactorRequired:
                m_loginWidget->setMessage(QString());
                VersionedSettings::instance()->setValue(settingsKey(), username);
                setPageState(Code);
                emit validityChanged();
                m_codeWidget->clear();
                m_stack->setCurrentWidget(m_codeWidget);
                setFocusProxy(m_codeWidget->codeEdit());
                m_codeWidget->codeEdit()->setFocus(Qt::OtherFocusReason);
                break;
            case Cloud::LoggedIn:
                m_loginWidget->setMessage(QString());
                VersionedSettings::instance()->setValue(settingsKey(), username);
                setPageState(Done);
                break;
            default:
                m_loginWidget->setMessage(error);
                m_loginWidget->focusPassword();
                setPageState(Credentials);
                break;
            }
            emit validityChanged();
        });
}

void CloudLoginPage::verifyCode()
{
    const std::shared_ptr<CloudConnection>& connection = m_configurator.currentConnection();
    if (!connection)
        return;
    setPageState(VerifyingCode);
    emit validityChanged();
    auto promise = connection->twoFactorAuth(m_codeWidget->pin());
    promise->setCallback(this, [this](const bool&, const QString& error) {
        if (m_state != VerifyingCode)
            return;
        if (!error.isEmpty()) {
            m_codeWidget->setErrorText(error);
            m_codeWidget->clear();
            m_codeWidget->codeEdit()->setFocus(Qt::OtherFocusReason);
            setPageState(Code);
        } else {
            m_codeWidget->setErrorText(QString());
            setPageState(Done);
        }
        emit validityChanged();
    });
}

void CloudLoginPage::updateHeader()
{
    const QString& portal = m_configurator.portalName();
    m_header->setTitle(tr("Login to %1").arg(portal));
    m_header->setDescription(m_state == Code || m_state == VerifyingCode
                                 ? tr("%1 requires two-factor authentication.").arg(portal)
                                 : QString());
}

void CloudLoginPage::retranslate()
{
    updateHeader();
    setNextButtonText(tr("Login"));
    setFinishButtonText(tr("Login"));
}

// ---------------------------------------------------------------------------------------------

SelectCloudSitePage::SelectCloudSitePage(QWidget* helper, CloudConnectionConfigurator& configurator)
    : HelperListPage(helper), m_configurator(configurator),
      m_delegate(new CheckedItemDelegate(this))
{
    setModel(configurator.siteModel());
    setItemDelegate(m_delegate);
    connect(configurator.siteModel(), &CloudSiteModel::currentSiteChanged, this,
            &HelperPage::validityChanged);
}

SelectCloudSitePage::~SelectCloudSitePage() = default;

void SelectCloudSitePage::selectCurrentSite()
{
    m_configurator.selectSite(m_configurator.siteModel()->currentSite());
}

bool SelectCloudSitePage::isValid() const
{
    return !m_configurator.siteModel()->currentSite().isEmpty();
}

void SelectCloudSitePage::enter()
{
    setButtonMask(HelperNavigationMask(m_configurator.sitePageButtons()));
}

void SelectCloudSitePage::retranslate()
{
    setTitle(tr("Select a Site"));
    setFinishButtonText(tr("Select Site"));
}

void SelectCloudSitePage::updateStyle()
{
    m_delegate->updateIcons();
}

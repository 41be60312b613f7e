#include "helpers/configure_controller_pages.h"

#include "helpers/configure_controller_helper.h"

#include "network/node_editor.h"

#include "widgets/card_button.h"
#include "widgets/information_popup_button.h"
#include "widgets/switch_control.h"
#include "widgets/tovik_header_label.h"
#include "widgets/tovik_title_label.h"
#include "zelkor_widgets/input/ip_address_edit.h"

#include "protocols/ipv4.h"
#include "protocols/size_text.h"

#include "model/enumeration_names.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr std::uint32_t dhcpBit = 0x1;
constexpr std::uint32_t watchdogBit = 0x2;
constexpr std::uint32_t sntpBit = 0x8;
constexpr int clockRefreshMilliseconds = 500;

QVBoxLayout* controllerPageLayout(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

CardButton* addControllerCard(QWidget* page, QVBoxLayout* layout, const char* name)
{
    auto* card = new CardButton(page);
    card->setObjectName(QString::fromLatin1(name));
    layout->addWidget(card);
    return card;
}

// The detail line shows only while it has text.
void setCardDetail(CardButton* card, const QString& detail)
{
    card->cardStyle().detail = detail;
    if (detail.isEmpty())
        card->cardStyle().options &= ~CardStyle::ShowDetailedText;
    else
        card->cardStyle().options |= CardStyle::ShowDetailedText;
    card->updateGeometry();
    card->update();
}

// The status byte's text: 1 missing, 2 read-only, 3 corrupt, empty otherwise.
QString storageStatusText(std::uint8_t status)
{
    switch (status) {
    case 1:
        return QObject::tr("The storage media is missing.");
    case 2:
        return QObject::tr("The storage media is read-only.");
    case 3:
        return QObject::tr("The storage media is corrupt.");
    default:
        return QString();
    }
}

// Selects the item whose data equals the value; none when no item has it.
void selectItemOfValue(QComboBox* box, unsigned value)
{
    box->setCurrentIndex(box->findData(value));
}

// Finish sends the pending settings and leaves only when the controller took them; back and
// cancel drop them; any other way out is refused.
bool leaveSettingsEdit(NodeEditor& editor, HelperLeaveReason reason)
{
    switch (reason) {
    case HelperLeaveReason::Back:
    case HelperLeaveReason::Cancel:
        editor.cancelEdit();
        return true;
    case HelperLeaveReason::Finish:
        return editor.applyEdit();
    default:
        return false;
    }
}

} // namespace

// ---- Start page ----

ConfigureControllerStartPage::ConfigureControllerStartPage(QWidget* helper, NodeEditor& editor)
    : HelperPage(helper), m_editor(editor), m_chain(DeviceReadinessChain::ConfigureController),
      m_header(new TovikHeaderLabel(this))
{
    auto* layout = controllerPageLayout(this);
    layout->addWidget(m_header);
    layout->addStretch(1);
    connect(&m_editor, &NodeWatcher::nodeChanged, this, [this] {
        m_chain.updateStatus(m_editor, *m_header);
        emit validityChanged();
    });
}

ConfigureControllerStartPage::~ConfigureControllerStartPage() = default;

bool ConfigureControllerStartPage::isValid() const
{
    return m_editor.isLocal();
}

void ConfigureControllerStartPage::retranslate()
{
    m_chain.updateStatus(m_editor, *m_header);
}

// ---- Menu page ----

ConfigureControllerMenuPage::ConfigureControllerMenuPage(QWidget* helper,
                                                         ConfigureControllerHelperModel& model)
    : HelperPage(helper), m_editor(model.editor()), m_title(new TovikTitleLabel(this)),
      m_warning(new QLabel(this)), m_clockTimer(new QTimer(this))
{
    auto* layout = controllerPageLayout(this);
    layout->addWidget(m_title);
    m_cards[NetworkCard] = addControllerCard(this, layout, "networkCard");
    m_warning->setWordWrap(true);
    m_warning->setObjectName(QStringLiteral("warningLabel"));
    m_warning->hide();
    layout->addWidget(m_warning);
    m_cards[UsersCard] = addControllerCard(this, layout, "usersCard");
    m_cards[ClockCard] = addControllerCard(this, layout, "clockCard");
    m_cards[StorageCard] = addControllerCard(this, layout, "storageCard");
    m_cards[AdvancedCard] = addControllerCard(this, layout, "advancedCard");
    layout->addStretch(1);

    const HelperPageId targets[5] = {
        ConfigureControllerHelper::NetworkPage, ConfigureControllerHelper::UserDatabasePage,
        ConfigureControllerHelper::ClockMenuPage, ConfigureControllerHelper::StoragePage,
        ConfigureControllerHelper::AdvancedPage};
    for (std::size_t index = 0; index < m_cards.size(); ++index) {
        const HelperPageId target = targets[index];
        connect(m_cards[index], &CardButton::clicked, this,
                [this, target] { emit activated(target); });
    }
    m_clockTimer->setInterval(clockRefreshMilliseconds);
    connect(m_clockTimer, &QTimer::timeout, this, &ConfigureControllerMenuPage::updateClock);
    connect(&m_editor, &NodeWatcher::nodeChanged, this, &ConfigureControllerMenuPage::updateTexts);
}

ConfigureControllerMenuPage::~ConfigureControllerMenuPage() = default;

QString ConfigureControllerMenuPage::detailText(const CardButton* card)
{
    if (!(card->cardStyle().options & CardStyle::ShowDetailedText))
        return QString();
    return card->cardStyle().detail;
}

QString ConfigureControllerMenuPage::networkDetail(std::uint32_t flags, std::uint32_t address,
                                                   std::uint32_t netmask)
{
    if (flags & dhcpBit)
        return tr("Automatic");
    return ipv4ToString(address) + QLatin1Char('/') + QString::number(Ipv4::prefixLength(netmask));
}

bool ConfigureControllerMenuPage::isAvailable() const
{
    return m_editor.isOnCorrectNetwork() && m_editor.hasMatchingFirmware();
}

void ConfigureControllerMenuPage::retranslate()
{
    m_title->setText(tr("Settings"));
    m_cards[NetworkCard]->setText(tr("Network"));
    m_cards[UsersCard]->setText(tr("Users"));
    m_cards[ClockCard]->setText(tr("Clock"));
    m_cards[StorageCard]->setText(tr("Storage"));
    m_cards[AdvancedCard]->setText(tr("Advanced"));
    updateTexts();
    setFinishButtonText(tr("Close"));
}

void ConfigureControllerMenuPage::enter()
{
    updateTexts();
}

void ConfigureControllerMenuPage::updateTexts()
{
    const bool available = isAvailable();
    for (Card card : {UsersCard, ClockCard, StorageCard, AdvancedCard})
        m_cards[card]->setEnabled(available);
    if (available) {
        m_warning->clear();
        m_warning->hide();
    } else {
        const QString name = m_editor.displayNameWithSerial();
        m_warning->setText(
            m_editor.isOnCorrectNetwork()
                ? tr("The following options are disabled because %1 is running a different "
                     "firmware version. Try reloading the firmware.")
                      .arg(name)
                : tr("The following options are disabled because %1 is on a different network. "
                     "Try changing the network settings.")
                      .arg(name));
        m_warning->show();
    }
    const NodeNetworkSettings& settings = m_editor.networkSettings();
    setCardDetail(m_cards[NetworkCard],
                  networkDetail(settings.flags, settings.address, settings.netmask));
    if (!available) {
        for (Card card : {UsersCard, ClockCard, StorageCard})
            setCardDetail(m_cards[card], QString());
        return;
    }
    const int users = m_editor.userCount();
    setCardDetail(m_cards[UsersCard], users == 0 ? tr("No user accounts. Security is disabled.")
                                                 : tr("%n user account(s)", nullptr, users));
    const QString status = storageStatusText(m_editor.storageStatus());
    setCardDetail(m_cards[StorageCard],
                  status.isEmpty() ? sizeText(m_editor.storageCapacity()) : status);
    updateClock();
}

void ConfigureControllerMenuPage::updateClock()
{
    if (isAvailable())
        setCardDetail(m_cards[ClockCard], m_editor.nodeLocalTimeText());
}

void ConfigureControllerMenuPage::showEvent(QShowEvent* event)
{
    HelperPage::showEvent(event);
    updateClock();
    m_clockTimer->start();
}

void ConfigureControllerMenuPage::hideEvent(QHideEvent* event)
{
    m_clockTimer->stop();
    HelperPage::hideEvent(event);
}

// ---- Clock page ----

ConfigureControllerClockPage::ConfigureControllerClockPage(QWidget* helper,
                                                           ConfigureControllerHelperModel& model)
    : HelperMenuPage(helper), m_editor(model.editor()), m_clockTimer(new QTimer(this))
{
    m_clockTimer->setInterval(clockRefreshMilliseconds);
    connect(m_clockTimer, &QTimer::timeout, this, &ConfigureControllerClockPage::updateClock);
    connect(&m_editor, &NodeWatcher::nodeChanged, this, &ConfigureControllerClockPage::updateSntp);
}

ConfigureControllerClockPage::~ConfigureControllerClockPage() = default;

void ConfigureControllerClockPage::retranslate()
{
    setTitle(tr("Clock settings"));
    setOptions({{tr("Set the time and date"), m_editor.nodeLocalTimeText(), 1,
                 QVariant(unsigned(ConfigureControllerHelper::SetClockPage))},
                {tr("Configure SNTP"), QString(), 1,
                 QVariant(unsigned(ConfigureControllerHelper::SntpPage))}});
    updateSntp();
    setFinishButtonText(tr("Close"));
}

void ConfigureControllerClockPage::updateClock()
{
    setOptionDescription(QVariant(unsigned(ConfigureControllerHelper::SetClockPage)),
                         m_editor.nodeLocalTimeText());
}

void ConfigureControllerClockPage::updateSntp()
{
    setOptionDescription(QVariant(unsigned(ConfigureControllerHelper::SntpPage)),
                         (m_editor.networkSettings().flags & sntpBit) ? tr("Enabled")
                                                                      : tr("Disabled"));
}

void ConfigureControllerClockPage::showEvent(QShowEvent* event)
{
    HelperMenuPage::showEvent(event);
    updateClock();
    m_clockTimer->start();
}

void ConfigureControllerClockPage::hideEvent(QHideEvent* event)
{
    m_clockTimer->stop();
    HelperMenuPage::hideEvent(event);
}

// ---- Time-server page ----

ConfigureControllerSntpPage::ConfigureControllerSntpPage(QWidget* helper, NodeEditor& editor)
    : HelperPage(helper), m_editor(editor), m_title(new TovikTitleLabel(this)),
      m_question(new QLabel(this)), m_switch(new SwitchControl(this)),
      m_serverLabel(new QLabel(this)), m_server(new IPAddressEdit(this)),
      m_serverNote(new QLabel(this)), m_intervalLabel(new QLabel(this)),
      m_interval(new QComboBox(this))
{
    auto* layout = controllerPageLayout(this);
    layout->addWidget(m_title);
    m_question->setWordWrap(true);
    layout->addWidget(m_question);
    layout->addWidget(m_switch);
    layout->addWidget(m_serverLabel);
    layout->addWidget(m_server);
    m_serverNote->setObjectName(QStringLiteral("serverNote"));
    m_serverNote->setWordWrap(true);
    m_serverNote->hide();
    layout->addWidget(m_serverNote);
    layout->addWidget(m_intervalLabel);
    layout->addWidget(m_interval);
    layout->addStretch(1);
    for (unsigned seconds : {0u, 60u, 300u, 900u, 3600u, 86400u})
        m_interval->addItem(QString(), seconds);
    setFocusProxy(m_server);
    setTabOrder(m_switch, m_server);
    setTabOrder(m_server, m_interval);

    connect(m_switch, &QAbstractButton::toggled, this, [this](bool on) {
        std::uint32_t& flags = m_editor.pendingSettings().flags;
        flags = on ? (flags | sntpBit) : (flags & ~sntpBit);
        setDetailsVisible(on);
        if (on)
            m_server->setFocus();
        emit validityChanged();
    });
    connect(m_server, &IPAddressEdit::addressEdited, this, [this] {
        m_editor.pendingSettings().sntpServer = m_server->address();
        emit validityChanged();
    });
    // The note follows the text shown, and an empty section counts once the field is left.
    connect(m_server, &QLineEdit::textChanged, this,
            &ConfigureControllerSntpPage::updateServerNote);
    connect(m_server, &QLineEdit::editingFinished, this,
            &ConfigureControllerSntpPage::updateServerNote);
    connect(m_interval, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        if (index >= 0)
            m_editor.pendingSettings().sntpInterval = m_interval->itemData(index).toUInt();
        emit validityChanged();
    });
}

ConfigureControllerSntpPage::~ConfigureControllerSntpPage() = default;

void ConfigureControllerSntpPage::setDetailsVisible(bool visible)
{
    m_serverLabel->setVisible(visible);
    m_server->setVisible(visible);
    m_intervalLabel->setVisible(visible);
    m_interval->setVisible(visible);
    updateServerNote();
}

void ConfigureControllerSntpPage::updateServerNote()
{
    const QString note =
        m_server->isHidden() ? QString() : m_server->faultText(tr("The server address"));
    m_serverNote->setText(note);
    m_serverNote->setVisible(!note.isEmpty());
}

bool ConfigureControllerSntpPage::isValid() const
{
    const NodeNetworkSettings& pending = m_editor.pendingSettings();
    if ((pending.flags & sntpBit) && (pending.sntpServer == 0 || !m_server->hasWholeAddress()))
        return false;
    return m_editor.isModified();
}

void ConfigureControllerSntpPage::retranslate()
{
    m_title->setText(tr("Configure SNTP"));
    m_question->setText(
        tr("Do you want to enable SNTP on the %1?").arg(m_editor.typeDisplayName()));
    m_serverLabel->setText(tr("Enter the address of the server"));
    m_intervalLabel->setText(tr("What is the refresh interval?"));
    const char* names[6] = {QT_TR_NOOP("Automatic"), QT_TR_NOOP("1 minute"),
                            QT_TR_NOOP("5 minutes"), QT_TR_NOOP("15 minutes"),
                            QT_TR_NOOP("1 hour"),    QT_TR_NOOP("1 day")};
    for (int index = 0; index < 6; ++index)
        m_interval->setItemText(index, tr(names[index]));
    updateServerNote();
    setFinishButtonText(tr("Commit"));
}

void ConfigureControllerSntpPage::enter()
{
    m_editor.beginEdit();
    const NodeNetworkSettings& pending = m_editor.pendingSettings();
    const bool on = (pending.flags & sntpBit) != 0;
    {
        const QSignalBlocker blockSwitch(m_switch);
        const QSignalBlocker blockServer(m_server);
        const QSignalBlocker blockInterval(m_interval);
        m_switch->setChecked(on);
        m_server->setAddress(pending.sntpServer);
        selectItemOfValue(m_interval, pending.sntpInterval);
    }
    setDetailsVisible(on);
    emit validityChanged();
}

bool ConfigureControllerSntpPage::leave(HelperLeaveReason reason)
{
    return leaveSettingsEdit(m_editor, reason);
}

// ---- Storage page ----

ConfigureControllerStoragePage::ConfigureControllerStoragePage(
    QWidget* helper, ConfigureControllerHelperModel& model)
    : HelperPage(helper), m_model(model), m_editor(model.editor()),
      m_title(new TovikTitleLabel(this)), m_statusRow(new QWidget(this)),
      m_status(new QLabel(m_statusRow)), m_information(new InformationPopupButton(m_statusRow)),
      m_capacity(new QLabel(this)), m_format(new CardButton(this))
{
    auto* layout = controllerPageLayout(this);
    layout->addWidget(m_title);
    auto* row = new QHBoxLayout(m_statusRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_status);
    row->addWidget(m_information);
    row->addStretch(1);
    layout->addWidget(m_statusRow);
    layout->addItem(createHelperSpacer());
    layout->addWidget(m_capacity);
    layout->addItem(createHelperSpacer());
    m_format->setObjectName(QStringLiteral("formatCard"));
    layout->addWidget(m_format);
    layout->addStretch(1);
    connect(m_format, &CardButton::clicked, this, &ConfigureControllerStoragePage::onFormatClicked);
    connect(&m_editor, &NodeWatcher::nodeChanged, this,
            &ConfigureControllerStoragePage::updateState);
    updateState();
}

ConfigureControllerStoragePage::~ConfigureControllerStoragePage() = default;

void ConfigureControllerStoragePage::updateTexts()
{
    const std::uint8_t status = m_editor.storageStatus();
    m_status->setText(storageStatusText(status));
    m_information->setInformation(
        status == 3
            ? tr("The internal storage is corrupted. Try formatting it to resolve the issue.")
            : QString());
    m_capacity->setText(
        tr("The storage capacity is %1.").arg(sizeText(m_editor.storageCapacity())));
    m_format->setText(tr("Format"));
    setCardDetail(m_format, tr("Formatting the internal storage of %1 will erase all project data.")
                                .arg(m_editor.displayNameWithSerial()));
}

void ConfigureControllerStoragePage::updateState()
{
    updateTexts();
    const std::uint8_t status = m_editor.storageStatus();
    m_information->setVisible(status == 3);
    m_statusRow->setVisible(status != 0);
    m_capacity->setVisible(status != 1);
    m_format->setVisible(status != 1);
    m_format->setEnabled(status == 0 || status == 3);
}

void ConfigureControllerStoragePage::retranslate()
{
    m_title->setText(tr("Storage settings"));
    updateTexts();
    setFinishButtonText(tr("Close"));
}

void ConfigureControllerStoragePage::onFormatClicked()
{
    const QVariant answer = execMessage(
        tr("Are you sure that you want to format the internal storage?"),
        tr("All data will be lost and the %1 will reboot.").arg(m_editor.typeDisplayName()),
        {{tr("Cancel"), QString(), 3, false}, {tr("Format storage"), QString(), 2, true}});
    if (answer.toBool() && m_model.formatStorage())
        emit formatStarted();
}

// ---- Advanced page ----

ConfigureControllerAdvancedPage::ConfigureControllerAdvancedPage(QWidget* helper,
                                                                 NodeEditor& editor)
    : HelperPage(helper), m_editor(editor), m_title(new TovikTitleLabel(this)),
      m_question(new QLabel(this)), m_watchdogInformation(new InformationPopupButton(this)),
      m_switch(new SwitchControl(this)), m_logLevelLabel(new QLabel(this)),
      m_logLevelInformation(new InformationPopupButton(this)), m_logLevel(new QComboBox(this))
{
    auto* layout = controllerPageLayout(this);
    layout->addWidget(m_title);
    auto* watchdogRow = new QHBoxLayout;
    watchdogRow->addWidget(m_question);
    watchdogRow->addWidget(m_watchdogInformation);
    watchdogRow->addStretch(1);
    layout->addLayout(watchdogRow);
    layout->addWidget(m_switch);
    layout->addItem(createHelperSpacer());
    auto* levelRow = new QHBoxLayout;
    levelRow->addWidget(m_logLevelLabel);
    levelRow->addWidget(m_logLevelInformation);
    levelRow->addStretch(1);
    layout->addLayout(levelRow);
    layout->addWidget(m_logLevel);
    layout->addStretch(1);
    for (unsigned level = 0; level <= 5; ++level)
        m_logLevel->addItem(QString(), level);
    setFocusProxy(m_switch);

    connect(m_switch, &QAbstractButton::toggled, this, [this](bool on) {
        std::uint32_t& flags = m_editor.pendingSettings().flags;
        flags = on ? (flags | watchdogBit) : (flags & ~watchdogBit);
        emit validityChanged();
    });
    connect(m_logLevel, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (index >= 0)
            m_editor.pendingSettings().logLevel =
                std::uint8_t(m_logLevel->itemData(index).toUInt());
        emit validityChanged();
    });
}

ConfigureControllerAdvancedPage::~ConfigureControllerAdvancedPage() = default;

bool ConfigureControllerAdvancedPage::isValid() const
{
    return m_editor.isModified();
}

void ConfigureControllerAdvancedPage::retranslate()
{
    const QString type = m_editor.typeDisplayName();
    m_title->setText(tr("Advanced settings"));
    m_question->setText(tr("Do you want to enable the watchdog on the %1?").arg(type));
    m_watchdogInformation->setInformation(
        tr("The hardware watchdog resets the %1 automatically after a software crash caused by a "
           "programming fault or by a random electromagnetic event (a power brown-out or spike, a "
           "nearby lightning strike, static discharge).\nDisable the watchdog only to "
           "troubleshoot a problem.")
            .arg(type));
    m_logLevelLabel->setText(tr("Set the log level"));
    m_logLevelInformation->setInformation(
        tr("For the best performance, set the log level to Normal once commissioning is "
           "complete."));
    for (int index = 0; index < m_logLevel->count(); ++index)
        m_logLevel->setItemText(index, logLevelName(m_logLevel->itemData(index).toInt()));
    setFinishButtonText(tr("Commit"));
}

void ConfigureControllerAdvancedPage::enter()
{
    m_editor.beginEdit();
    const NodeNetworkSettings& pending = m_editor.pendingSettings();
    {
        const QSignalBlocker blockSwitch(m_switch);
        const QSignalBlocker blockLevel(m_logLevel);
        m_switch->setChecked((pending.flags & watchdogBit) != 0);
        selectItemOfValue(m_logLevel, pending.logLevel);
    }
    emit validityChanged();
}

bool ConfigureControllerAdvancedPage::leave(HelperLeaveReason reason)
{
    return leaveSettingsEdit(m_editor, reason);
}

#include "helpers/configure_remote_device_pages.h"

#include "helpers/configure_remote_device_helper_model.h"

#include "network/node_editor.h"
#include "network/remote_device_editor.h"

#include "protocols/ipv4.h"

#include "touch/base/orientation_name.h"

#include "widgets/card_button.h"
#include "widgets/tovik_header_label.h"
#include "widgets/tovik_segmented_control.h"
#include "widgets/tovik_title_label.h"

#include "zelkor_widgets/input/zelkor_slider.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int displayMaximumTimeout = 1440;
constexpr std::uint32_t menuDhcpFlag = 0x1;

void setMenuCard(CardButton* card, const QString& title, const QString& detail)
{
    card->setText(title);
    card->cardStyle().title = title;
    card->cardStyle().detail = detail;
    card->updateGeometry();
    card->update();
}

} // namespace

ConfigureRemoteDeviceStartPage::ConfigureRemoteDeviceStartPage(QWidget* helper,
                                                               NodeWatcher& watcher)
    : HelperPage(helper), m_watcher(watcher), m_chain(DeviceReadinessChain::ConfigureRemoteDevice),
      m_header(new TovikHeaderLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addStretch(1);
    connect(&watcher, &NodeWatcher::nodeChanged, this,
            &ConfigureRemoteDeviceStartPage::updateStatus);
}

ConfigureRemoteDeviceStartPage::~ConfigureRemoteDeviceStartPage() = default;

void ConfigureRemoteDeviceStartPage::retranslate()
{
    updateStatus();
}

void ConfigureRemoteDeviceStartPage::updateStatus()
{
    m_chain.updateStatus(m_watcher, *m_header);
}

ConfigureRemoteDeviceMenuPage::ConfigureRemoteDeviceMenuPage(
    QWidget* helper, ConfigureRemoteDeviceHelperModel& model)
    : HelperPage(helper), m_model(model), m_network(new CardButton(this))
{
    auto* title = new TovikTitleLabel(this);
    title->setObjectName(QStringLiteral("settingsTitle"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    m_network->setObjectName(QStringLiteral("networkCard"));
    m_network->cardStyle().options |= CardStyle::ShowDetailedText;
    layout->addWidget(m_network);
    connect(m_network, &CardButton::clicked, this,
            [this] { emit pageSelected(ConfigureRemoteDeviceHelper::Network); });
    if (model.isTouchStation()) {
        m_warning = new QLabel(this);
        m_warning->setWordWrap(true);
        m_warning->hide();
        layout->addWidget(m_warning);
        m_display = new CardButton(this);
        m_display->setObjectName(QStringLiteral("displayCard"));
        m_display->cardStyle().options |= CardStyle::ShowDetailedText;
        layout->addWidget(m_display);
        connect(m_display, &CardButton::clicked, this,
                [this] { emit pageSelected(ConfigureRemoteDeviceHelper::Display); });
    }
    layout->addStretch(1);
    setFocusProxy(m_network);
    connect(&model.nodeEditor(), &NodeWatcher::nodeChanged, this,
            &ConfigureRemoteDeviceMenuPage::refresh);
    connect(&model.displayEditor(), &NodeWatcher::nodeChanged, this,
            &ConfigureRemoteDeviceMenuPage::refresh);
}

ConfigureRemoteDeviceMenuPage::~ConfigureRemoteDeviceMenuPage() = default;

QString ConfigureRemoteDeviceMenuPage::networkText(const NodeNetworkSettings& settings)
{
    if (settings.flags & menuDhcpFlag)
        return tr("Automatic");
    return ipv4ToString(settings.address) + QLatin1Char('/') +
           QString::number(Ipv4::prefixLength(settings.netmask));
}

QString ConfigureRemoteDeviceMenuPage::displayText(const DisplaySettings& settings)
{
    if (settings.orientation > 2 || settings.inactiveTimeout > displayMaximumTimeout ||
        settings.offTimeout > displayMaximumTimeout)
        return tr("Invalid settings");
    const int percent = settings.normalBrightness * 100 / 255;
    return Touch::orientationName(Touch::Orientation(settings.orientation)) + QStringLiteral(", ") +
           tr("Brightness: %1%").arg(percent);
}

void ConfigureRemoteDeviceMenuPage::enter()
{
    refresh();
}

void ConfigureRemoteDeviceMenuPage::retranslate()
{
    if (auto* title = findChild<TovikTitleLabel*>(QStringLiteral("settingsTitle")))
        title->setText(tr("Settings"));
    refresh();
}

void ConfigureRemoteDeviceMenuPage::refresh()
{
    updateWarning();
    updateDescriptions();
}

void ConfigureRemoteDeviceMenuPage::updateWarning()
{
    if (!m_display)
        return;
    const NodeEditor& editor = m_model.nodeEditor();
    const QString name = editor.displayNameWithSerial();
    QString warning;
    if (!editor.isOnCorrectNetwork())
        warning = tr("The following options are disabled because %1 is on a different network. "
                     "Try changing the network settings.")
                      .arg(name);
    else if (!editor.hasMatchingFirmware())
        warning = tr("The following options are disabled because %1 is running a different "
                     "firmware version. Try reloading the firmware.")
                      .arg(name);
    m_warning->setText(warning);
    m_warning->setVisible(!warning.isEmpty());
    m_display->setEnabled(warning.isEmpty());
}

void ConfigureRemoteDeviceMenuPage::updateDescriptions()
{
    setMenuCard(m_network, tr("Network"), networkText(m_model.nodeEditor().networkSettings()));
    if (m_display)
        setMenuCard(m_display, tr("Display"),
                    displayText(m_model.displayEditor().displaySettings()));
}

ConfigureStationDisplayPage::ConfigureStationDisplayPage(QWidget* helper,
                                                         RemoteDeviceEditor& editor)
    : HelperPage(helper), m_editor(editor), m_title(new TovikTitleLabel(this)),
      m_orientation(new TovikSegmentedControl(this)),
      m_normal(new ZelkorSlider(Qt::Horizontal, this)), m_inactiveTimeout(new QSpinBox(this)),
      m_inactive(new ZelkorSlider(Qt::Horizontal, this)), m_offTimeout(new QSpinBox(this))
{
    for (QLabel*& label : m_labels)
        label = new QLabel(this);
    m_orientation->addItem(QString(), int(Touch::Orientation::Landscape));
    m_orientation->addItem(QString(), int(Touch::Orientation::Portrait));
    for (ZelkorSlider* slider : {m_normal, m_inactive}) {
        slider->setRange(1, 255);
        slider->setMinimumWidth(256);
    }
    for (QSpinBox* box : {m_inactiveTimeout, m_offTimeout})
        box->setRange(0, displayMaximumTimeout);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addItem(createHelperSpacer());
    const std::pair<QLabel*, QWidget*> groups[] = {{m_labels[0], m_orientation},
                                                   {m_labels[1], m_normal},
                                                   {m_labels[2], m_inactiveTimeout},
                                                   {m_labels[3], m_inactive}};
    for (const auto& [label, control] : groups) {
        layout->addWidget(label);
        layout->addWidget(control);
        layout->addItem(createHelperSpacer());
    }
    m_offLabel = new QLabel(this);
    layout->addWidget(m_offLabel);
    layout->addWidget(m_offTimeout);
    layout->addStretch(1);
    setFocusProxy(m_orientation);

    connect(m_orientation, &SegmentedControl::currentIndexChanged, this, [this] {
        m_editor.pendingDisplaySettings().orientation =
            std::uint8_t(m_orientation->currentData().toInt());
        changed();
    });
    connect(m_normal, &QSlider::valueChanged, this, &ConfigureStationDisplayPage::onNormalChanged);
    connect(m_inactive, &QSlider::valueChanged, this,
            &ConfigureStationDisplayPage::onInactiveChanged);
    connect(m_inactiveTimeout, qOverload<int>(&QSpinBox::valueChanged), this, [this](int value) {
        m_editor.pendingDisplaySettings().inactiveTimeout = std::uint16_t(value);
        changed();
    });
    connect(m_offTimeout, qOverload<int>(&QSpinBox::valueChanged), this, [this](int value) {
        m_editor.pendingDisplaySettings().offTimeout = std::uint16_t(value);
        changed();
    });
}

ConfigureStationDisplayPage::~ConfigureStationDisplayPage()
{
    dropMessage();
}

void ConfigureStationDisplayPage::dropMessage()
{
    // Its overlay may be a sibling that the widget being hidden or destroyed is going through.
    if (m_message)
        m_message.release()->deleteLater();
}

void ConfigureStationDisplayPage::onNormalChanged(int value)
{
    m_editor.pendingDisplaySettings().normalBrightness = std::uint8_t(value);
    if (m_inactive->value() > value)
        m_inactive->setValue(value);
    changed();
}

void ConfigureStationDisplayPage::onInactiveChanged(int value)
{
    m_editor.pendingDisplaySettings().inactiveBrightness = std::uint8_t(value);
    if (m_normal->value() < value)
        m_normal->setValue(value);
    changed();
}

void ConfigureStationDisplayPage::changed()
{
    if (!m_filling)
        emit validityChanged();
}

void ConfigureStationDisplayPage::enter()
{
    m_editor.beginDisplayEdit();
    // The controls are filled from a copy, each writing its field back (the sliders' coupling
    // raises a normal brightness below the inactive one).
    const DisplaySettings reported = m_editor.pendingDisplaySettings();
    m_filling = true;
    const int segment = m_orientation->findData(int(reported.orientation));
    m_orientation->setCurrentIndex(segment);
    m_editor.pendingDisplaySettings().orientation = reported.orientation;
    m_normal->setValue(reported.normalBrightness);
    m_editor.pendingDisplaySettings().normalBrightness = std::uint8_t(m_normal->value());
    m_inactiveTimeout->setValue(std::min<int>(reported.inactiveTimeout, displayMaximumTimeout));
    m_editor.pendingDisplaySettings().inactiveTimeout = std::uint16_t(m_inactiveTimeout->value());
    m_inactive->setValue(reported.inactiveBrightness);
    m_editor.pendingDisplaySettings().inactiveBrightness = std::uint8_t(m_inactive->value());
    m_offTimeout->setValue(std::min<int>(reported.offTimeout, displayMaximumTimeout));
    m_editor.pendingDisplaySettings().offTimeout = std::uint16_t(m_offTimeout->value());
    m_filling = false;
    emit validityChanged();
}

bool ConfigureStationDisplayPage::isValid() const
{
    return m_editor.isDisplayEditModified();
}

bool ConfigureStationDisplayPage::leave(HelperLeaveReason reason)
{
    switch (reason) {
    case HelperLeaveReason::Back:
    case HelperLeaveReason::Cancel:
        m_editor.cancelDisplayEdit();
        return true;
    case HelperLeaveReason::Next:
    case HelperLeaveReason::Finish:
        if (m_editor.applyDisplayEdit())
            return true;
        dropMessage();
        m_message = showMessageAsync(tr("Failed to set display settings"),
                                     tr("An unknown error occurred."), tr("OK"));
        return false;
    default:
        return false;
    }
}

void ConfigureStationDisplayPage::retranslate()
{
    m_title->setText(tr("Configure display"));
    m_labels[0]->setText(tr("Orientation"));
    m_labels[1]->setText(tr("Normal Screen Brightness"));
    m_labels[2]->setText(tr("Inactive Timeout"));
    m_labels[3]->setText(tr("Inactive Screen Brightness"));
    m_offLabel->setText(tr("Off Timeout"));
    m_orientation->setItemText(0, Touch::orientationName(Touch::Orientation::Landscape));
    m_orientation->setItemText(1, Touch::orientationName(Touch::Orientation::Portrait));
    for (QSpinBox* box : {m_inactiveTimeout, m_offTimeout})
        box->setSuffix(QLatin1Char(' ') + tr("mins"));
    setFinishButtonText(tr("Commit"));
}

void ConfigureStationDisplayPage::hideEvent(QHideEvent* event)
{
    dropMessage();
    HelperPage::hideEvent(event);
}

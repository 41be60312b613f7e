#include "helpers/configure_output_properties_helper_page.h"

#include "commands/project_controller.h"

#include "property_models/configure_outputs_property_model.h"

#include "widgets/information_popup_button.h"
#include "widgets/ip_configuration_widget.h"
#include "widgets/password_widget.h"
#include "widgets/switch_control.h"
#include "widgets/tovik_segmented_control.h"
#include "widgets/tovik_title_label.h"
#include "widgets/util/helper/helper_undo_manager.h"
#include "widgets/util/product_constants.h"

#include "appengine/usage_tracker.h"
#include "output/patch_cache.h"

#include "model/dmx_refresh_rate.h"
#include "model/universe_address.h"

#include "zelkor_widgets/semi_scroll_area.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

using Model = ConfigureOutputsPropertyModel;

// The alternate IP editor's address and subnet-mask fields.
constexpr int ipAddressField = 2;
constexpr int subnetMaskField = 4;

QVBoxLayout* sectionLayout(QWidget* section)
{
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

// A question label with its information button, then the switch below it.
void addQuestion(QVBoxLayout* layout, QLabel* question, InformationPopupButton* info,
                 SwitchControl* control)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(question);
    row->addWidget(info);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addWidget(control, 0, Qt::AlignLeft);
}

} // namespace

ConfigureOutputsPropertyWidget::ConfigureOutputsPropertyWidget(
    TovikAppEngine& engine, ConfigureOutputPropertiesHelperPage* page, QWidget* parent)
    : TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>(parent), m_engine(engine),
      m_page(page), m_title(new TovikTitleLabel(this)), m_description(new QLabel(this)),
      m_refreshRate(new TovikSegmentedControl(this)), m_alternateIpSection(new QWidget(this)),
      m_alternateIpQuestion(new QLabel(m_alternateIpSection)),
      m_alternateIpSwitch(new SwitchControl(m_alternateIpSection)),
      m_alternateIpEditors(new QWidget(m_alternateIpSection)),
      m_ipEditor(new IpConfigurationWidget(m_alternateIpEditors)),
      m_vlanRow(new QWidget(m_alternateIpEditors)), m_vlanLabel(new QLabel(m_vlanRow)),
      m_vlan(new QSpinBox(m_vlanRow)), m_dmxSection(new QWidget(this)),
      m_mirrorQuestion(new QLabel(m_dmxSection)),
      m_mirrorInfo(new InformationPopupButton(m_dmxSection)),
      m_mirrorSwitch(new SwitchControl(m_dmxSection)), m_artNetSection(new QWidget(this)),
      m_broadcastQuestion(new QLabel(m_artNetSection)),
      m_broadcastInfo(new InformationPopupButton(m_artNetSection)),
      m_broadcastSwitch(new SwitchControl(m_artNetSection)),
      m_artSyncQuestion(new QLabel(m_artNetSection)),
      m_artSyncInfo(new InformationPopupButton(m_artNetSection)),
      m_artSyncSwitch(new SwitchControl(m_artNetSection)), m_kinetSection(new QWidget(this)),
      m_kinetSyncQuestion(new QLabel(m_kinetSection)),
      m_kinetSyncInfo(new InformationPopupButton(m_kinetSection)),
      m_kinetSyncSwitch(new SwitchControl(m_kinetSection)), m_sacnSection(new QWidget(this)),
      m_passwordLabel(new QLabel(m_sacnSection)), m_password(new PasswordWidget(m_sacnSection))
{
    m_description->setWordWrap(true);
    m_refreshRate->addItem(QString(), QVariant::fromValue(DmxRefreshRate::Slow));
    m_refreshRate->addItem(QString(), QVariant::fromValue(DmxRefreshRate::Normal));
    m_refreshRate->addItem(QString(), QVariant::fromValue(DmxRefreshRate::Fast));
    m_ipEditor->setOptions(
        IpConfigurationWidget::ShowDhcp | IpConfigurationWidget::ShowDefaultGateway, false);
    m_vlan->setRange(0, int(Model::vlanTagLimit));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_description);
    layout->addWidget(m_refreshRate, 0, Qt::AlignLeft);
    layout->addItem(createHelperSpacer());

    QVBoxLayout* alternate = sectionLayout(m_alternateIpSection);
    alternate->addWidget(m_alternateIpQuestion);
    alternate->addWidget(m_alternateIpSwitch, 0, Qt::AlignLeft);
    auto* editors = new QVBoxLayout(m_alternateIpEditors);
    editors->setContentsMargins(0, 0, 0, 0);
    editors->addWidget(m_ipEditor);
    auto* vlanRow = new QHBoxLayout(m_vlanRow);
    vlanRow->setContentsMargins(0, 0, 0, 0);
    vlanRow->addWidget(m_vlanLabel);
    vlanRow->addWidget(m_vlan);
    vlanRow->addStretch(1);
    editors->addWidget(m_vlanRow);
    alternate->addWidget(m_alternateIpEditors);
    alternate->addItem(createHelperSpacer());
    layout->addWidget(m_alternateIpSection);

    QVBoxLayout* dmx = sectionLayout(m_dmxSection);
    addQuestion(dmx, m_mirrorQuestion, m_mirrorInfo, m_mirrorSwitch);
    dmx->addItem(createHelperSpacer());
    layout->addWidget(m_dmxSection);

    QVBoxLayout* artNet = sectionLayout(m_artNetSection);
    addQuestion(artNet, m_broadcastQuestion, m_broadcastInfo, m_broadcastSwitch);
    addQuestion(artNet, m_artSyncQuestion, m_artSyncInfo, m_artSyncSwitch);
    artNet->addItem(createHelperSpacer());
    layout->addWidget(m_artNetSection);

    QVBoxLayout* kinet = sectionLayout(m_kinetSection);
    addQuestion(kinet, m_kinetSyncQuestion, m_kinetSyncInfo, m_kinetSyncSwitch);
    kinet->addItem(createHelperSpacer());
    layout->addWidget(m_kinetSection);

    // The password is masked; its eye button shows it until the field loses focus.
    QVBoxLayout* sacn = sectionLayout(m_sacnSection);
    m_password->widget()->setMaxLength(Model::passwordLimit);
    sacn->addWidget(m_passwordLabel);
    sacn->addWidget(m_password);
    sacn->addItem(createHelperSpacer());
    layout->addWidget(m_sacnSection);
    layout->addStretch(1);

    setTabOrder(m_refreshRate, m_alternateIpSwitch);
    setTabOrder(m_alternateIpSwitch, m_ipEditor);
    setTabOrder(m_ipEditor, m_vlan);
    setTabOrder(m_vlan, m_mirrorInfo);
    setTabOrder(m_mirrorInfo, m_mirrorSwitch);
    setTabOrder(m_mirrorSwitch, m_broadcastInfo);
    setTabOrder(m_broadcastInfo, m_broadcastSwitch);
    setTabOrder(m_broadcastSwitch, m_artSyncInfo);
    setTabOrder(m_artSyncInfo, m_artSyncSwitch);
    setTabOrder(m_artSyncSwitch, m_kinetSyncInfo);
    setTabOrder(m_kinetSyncInfo, m_kinetSyncSwitch);
    setTabOrder(m_kinetSyncSwitch, m_password);

    connect(m_refreshRate, &TovikSegmentedControl::clicked, this, [this](int index) {
        setPropertyValue(Model::RefreshRate, m_refreshRate->itemData(index));
    });
    connect(m_alternateIpSwitch, &SwitchControl::toggled, this, [this](bool on) {
        setPropertyValue(Model::UseAlternateIp, on);
        if (on)
            m_ipEditor->focusField(ipAddressField);
    });
    connect(m_ipEditor, &IpConfigurationWidget::ipAddressChanged, this,
            [this](const QHostAddress& address) {
                setPropertyValue(Model::AlternateIpAddress, QVariant::fromValue(address));
            });
    connect(m_ipEditor, &IpConfigurationWidget::subnetChanged, this,
            [this](const QHostAddress& mask) {
                setPropertyValue(Model::AlternateSubnetMask, QVariant::fromValue(mask));
            });
    connect(m_vlan, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this](int value) { setPropertyValue(Model::VlanTag, uint(value)); });
    connect(m_mirrorSwitch, &SwitchControl::toggled, this,
            &ConfigureOutputsPropertyWidget::onMirrorToggled);
    connect(m_broadcastSwitch, &SwitchControl::toggled, this,
            [this](bool on) { setPropertyValue(Model::ArtNetBroadcastDisabled, on); });
    connect(m_artSyncSwitch, &SwitchControl::toggled, this,
            [this](bool on) { setPropertyValue(Model::ArtSyncEnabled, on); });
    connect(m_kinetSyncSwitch, &SwitchControl::toggled, this,
            [this](bool on) { setPropertyValue(Model::KinetSyncEnabled, on); });
    // Return never reaches the line, so it stores the password as leaving the field does.
    const auto storePassword = [this] {
        setPropertyValue(Model::SecureSacnPassword, m_password->widget()->text());
    };
    connect(m_password, &PasswordWidget::editingFinished, this, storePassword);
    connect(m_password, &PasswordWidget::returnPressed, this, storePassword);
}

QLabel* ConfigureOutputsPropertyWidget::titleLabel() const
{
    return m_title;
}

QLineEdit* ConfigureOutputsPropertyWidget::passwordEdit() const
{
    return m_password->widget();
}

void ConfigureOutputsPropertyWidget::retranslate()
{
    updateTitle();
    m_description->setText(tr("What refresh rate do you want to run at?"));
    m_refreshRate->setItemText(0, tr("Slow"));
    m_refreshRate->setItemText(1, tr("Normal"));
    m_refreshRate->setItemText(2, tr("Fast"));
    m_alternateIpQuestion->setText(tr("Use alternate IP address for all eDMX output?"));
    m_vlanLabel->setText(tr("VLAN Tag"));
    m_mirrorQuestion->setText(tr("Mirror DMX 1 on DMX 2?"));
    m_broadcastQuestion->setText(tr("Disable Art-Net broadcast?"));
    m_artSyncQuestion->setText(tr("Enable ArtSync?"));
    m_kinetSyncQuestion->setText(tr("Enable KiNET sync?"));
    m_passwordLabel->setText(tr("Enter a password to use secure sACN"));
    m_mirrorInfo->setInformation(
        tr("When mirroring is enabled, the same patch will be used for DMX 1 and DMX 2."));
    m_broadcastInfo->setInformation(tr("When Art-Net broadcast is disabled, %1 must discover an "
                                       "Art-Net receiver before sending DMX data.")
                                        .arg(ProductConstants::controllerProductName));
    m_artSyncInfo->setInformation(
        tr("Art-Net fixtures and DMX converters with support for ArtSync will refresh their "
           "output at the same time, rather than refreshing independently as new DMX data "
           "arrives."));
    m_kinetSyncInfo->setInformation(
        tr("KiNET power/data supplies with support for KiNET sync will refresh their output at "
           "the same time, rather than refreshing independently as new KiNET data arrives."));
}

void ConfigureOutputsPropertyWidget::updateTitle()
{
    // The protocol's long name, so that sACN reads "sACN".
    m_title->setText(tr("%1 Settings").arg(outputDriverTypeName(m_protocol, false)));
}

void ConfigureOutputsPropertyWidget::focusAddressProblem(uint problems)
{
    // One problem at a time: with several the user reads the message and chooses.
    switch (problems) {
    case 0x01:
    case 0x02:
    case 0x08:
    case 0x10:
        m_ipEditor->focusField(ipAddressField);
        break;
    case 0x04:
        m_ipEditor->focusField(subnetMaskField);
        break;
    default:
        break;
    }
}

void ConfigureOutputsPropertyWidget::onMirrorToggled(bool on)
{
    if (on) {
        const std::uint32_t dmx2 = UsageTracker::findUniverseByAddress(
            ProjectController::id, UniverseAddress(OutputDriverType::Dmx, 1));
        PatchCache* cache = PatchCache::instance();
        const bool patched =
            dmx2 != Archive::INVALID_OBJECT && cache && !cache->recordsOfUniverse(dmx2).empty();
        if (patched) {
            const QVariant answer =
                m_page->execMessage(tr("Mirroring DMX 1 on DMX 2 will remove the patch from DMX 2"),
                                    tr("Are you sure?"),
                                    {HelperMenuPageEntry{tr("Cancel"), QString(), 3, false},
                                     HelperMenuPageEntry{tr("Unpatch DMX 2"), QString(), 4, true}});
            if (!answer.isValid() || !answer.toBool()) {
                refreshProperty(Model::MirrorDmx);
                return;
            }
        }
    }
    // A refused write (a controller that cannot mirror) puts the switch back to the model's state.
    if (!setPropertyValue(Model::MirrorDmx, on))
        refreshProperty(Model::MirrorDmx);
}

void ConfigureOutputsPropertyWidget::showSectionsOf(OutputDriverType protocol)
{
    const bool network = protocol == OutputDriverType::ArtNet ||
                         protocol == OutputDriverType::Sacn || protocol == OutputDriverType::Kinet;
    m_alternateIpSection->setVisible(network);
    m_dmxSection->setVisible(protocol == OutputDriverType::Dmx);
    m_artNetSection->setVisible(protocol == OutputDriverType::ArtNet);
    m_kinetSection->setVisible(protocol == OutputDriverType::Kinet);
    m_sacnSection->setVisible(protocol == OutputDriverType::Sacn);
}

void ConfigureOutputsPropertyWidget::setEditorValue(int propertyId, const QVariant& value)
{
    switch (propertyId) {
    case Model::ShownProtocol:
        m_protocol = value.value<OutputDriverType>();
        updateTitle();
        showSectionsOf(m_protocol);
        break;
    case Model::RefreshRate:
        setSegmentValue(m_refreshRate, value);
        break;
    case Model::UseAlternateIp:
        setCheckedValue(m_alternateIpSwitch, value);
        m_alternateIpEditors->setVisible(value.toBool());
        break;
    case Model::AlternateIpAddress:
        m_ipEditor->setIpAddress(value.value<QHostAddress>());
        break;
    case Model::AlternateSubnetMask:
        m_ipEditor->setSubnet(value.value<QHostAddress>());
        break;
    case Model::VlanTag:
        setIntValue(m_vlan, value);
        break;
    case Model::MirrorDmx:
        setCheckedValue(m_mirrorSwitch, value);
        break;
    case Model::ArtNetBroadcastDisabled:
        setCheckedValue(m_broadcastSwitch, value);
        break;
    case Model::ArtSyncEnabled:
        setCheckedValue(m_artSyncSwitch, value);
        break;
    case Model::KinetSyncEnabled:
        setCheckedValue(m_kinetSyncSwitch, value);
        break;
    case Model::SecureSacnPassword:
        setLineEditValue(m_password->widget(), value);
        break;
    default:
        break;
    }
}

void ConfigureOutputsPropertyWidget::setEditorFlags(int propertyId,
                                                    AbstractPropertyModel::Flags flags)
{
    const bool enabled = flags & AbstractPropertyModel::Enabled;
    switch (propertyId) {
    case Model::AlternateIpAddress:
        m_ipEditor->setEnabled(enabled);
        break;
    case Model::VlanTag:
        m_vlan->setEnabled(enabled);
        m_vlanRow->setVisible(flags.testFlag(AbstractPropertyModel::Visible));
        break;
    case Model::SecureSacnPassword:
        m_password->setEnabled(enabled);
        break;
    default:
        break;
    }
}

ConfigureOutputPropertiesHelperPage::ConfigureOutputPropertiesHelperPage(QWidget* helper,
                                                                         TovikAppEngine& engine,
                                                                         QObject* model)
    : HelperPage(helper, std::make_unique<HelperUndoManager>(engine)),
      m_model(qobject_cast<AbstractPropertyModel*>(model)),
      m_widget(new ConfigureOutputsPropertyWidget(engine, this)),
      m_scrollArea(new SemiScrollArea(Qt::Vertical, this))
{
    m_widget->setModel(m_model);
    m_scrollArea->setFrameStyle(0);
    m_scrollArea->setFillViewport(true);
    m_scrollArea->setWidget(m_widget);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scrollArea, 1);
}

void ConfigureOutputPropertiesHelperPage::setProtocol(OutputDriverType protocol)
{
    if (m_model)
        m_model->setValue(Model::ShownProtocol, QVariant::fromValue(protocol));
    retranslate();
    m_scrollArea->verticalScrollBar()->setValue(0);
}

void ConfigureOutputPropertiesHelperPage::retranslate()
{
    undoManager()->setText(tr("Configure advanced output settings"));
    setFinishButtonText(tr("Commit"));
}

bool ConfigureOutputPropertiesHelperPage::leave(HelperLeaveReason reason)
{
    switch (reason) {
    case HelperLeaveReason::Finish:
        return validate();
    case HelperLeaveReason::Cancel:
        return !undoManager()->canUndo() || confirmDiscardChanges();
    default:
        // The page is left only through Commit or Cancel.
        return false;
    }
}

bool ConfigureOutputPropertiesHelperPage::validate()
{
    const uint problems = m_model ? m_model->value(Model::AddressProblems).toUInt() : 0;
    if (problems == 0)
        return true;
    QString text;
    switch (problems) {
    case 1:
        text = tr("The eDMX IP address is invalid.");
        break;
    case 2:
        text = tr("The eDMX IP address is a loopback address.");
        break;
    case 4:
        text = tr("The eDMX subnet mask is invalid.");
        break;
    case 8:
        text = tr("The eDMX IP address is a local address.");
        break;
    case 16:
        text = tr("The eDMX IP address is a broadcast address.");
        break;
    default:
        break;
    }
    execNotice(tr("The settings are not valid."), text, tr("Ok"));
    m_widget->focusAddressProblem(problems);
    return false;
}

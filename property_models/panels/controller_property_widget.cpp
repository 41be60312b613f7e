#include "property_models/panels/controller_property_widget.h"

#include "property_models/panels/panel_editors.h"

#include "property_models/controller_property_model.h"

#include "widgets/line_widget.h"
#include "widgets/theme_fonts.h"
#include "widgets/tovik_style.h"
#include "widgets/util/product_constants.h"

#include "project/firmware_versions.h"

#include "model/node_info.h"
#include "zelkor_core/software_version.h"
#include "zelkor_widgets/zelkor_tool_button.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using C = ControllerPropertyModel;
using ProductConstants::controllerProductName;

QLabel* makeStatusHeading(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    label->setFont(headingFont());
    return label;
}

ZelkorToolButton* makeSectionButton(QWidget* parent, bool textBesideIcon)
{
    auto* button = new ZelkorToolButton(parent);
    button->setAutoRaise(true);
    if (textBesideIcon)
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

// A section of the page: its widgets stacked, buttons centred, a separator line below.
QWidget* makeSection(QWidget* parent, std::initializer_list<QWidget*> widgets)
{
    auto* section = new QWidget(parent);
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets) {
        widget->setParent(section);
        if (dynamic_cast<ZelkorToolButton*>(widget))
            layout->addWidget(widget, 0, Qt::AlignHCenter);
        else
            layout->addWidget(widget);
    }
    layout->addWidget(new LineWidget(section));
    return section;
}

// The version a value holds; none for a null or wrong-typed value.
bool readVersion(const QVariant& value, SoftwareVersion& version)
{
    if (value.userType() != qMetaTypeId<SoftwareVersion>())
        return false;
    version = value.value<SoftwareVersion>();
    return true;
}

bool isMatchingFirmware(const SoftwareVersion& version)
{
    const SoftwareVersion& match = matchingControllerFirmwareVersion;
    return version.major == match.major && version.minor == match.minor &&
           version.patch == match.patch && version.release == match.release;
}

// The project state a value holds; Unknown for a null value, a wrong type or a state past the
// last one.
C::ProjectState readProjectState(const QVariant& value)
{
    int state = 0;
    if (value.userType() == qMetaTypeId<C::ProjectState>())
        state = int(value.value<C::ProjectState>());
    else if (value.type() == QVariant::Int || value.type() == QVariant::UInt)
        state = value.toInt();
    return state >= 0 && state <= int(C::ProjectState::CurrentRevision) ? C::ProjectState(state)
                                                                        : C::ProjectState::Unknown;
}

} // namespace

ControllerPropertyWidget::ControllerPropertyWidget(AbstractPropertyModel* model, QWidget* parent)
    : PropertiesView(parent), m_model(model), m_statusLabel(makeStatusHeading(this)),
      m_siteLabel(makeStatusHeading(this)), m_firmwareLabel(makeStatusHeading(this)),
      m_firmwareNoteLabel(new QLabel(this)), m_projectLabel(makeStatusHeading(this)),
      m_overridesLabel(makeStatusHeading(this)), m_capacityCaption(new QLabel(this)),
      m_firmwareCaption(new QLabel(this)), m_ipAddressCaption(new QLabel(this)),
      m_capacityLabel(new QLabel(this)), m_firmwareVersionLabel(new QLabel(this)),
      m_ipAddressLabel(new QLabel(this)), m_statusButton(makeSectionButton(this, false)),
      m_siteButton(makeSectionButton(this, false)), m_firmwareButton(makeSectionButton(this, true)),
      m_projectButton(makeSectionButton(this, true)),
      m_overridesButton(makeSectionButton(this, true)),
      m_inputsButton(makeSectionButton(this, false))
{
    m_firmwareNoteLabel->setWordWrap(true);
    m_firmwareNoteLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_firmwareLabel->setPalette(PanelEditors::negativeTextPalette(this));
    createLayout();
    setModel(model);
    if (!model)
        return;
    setDefaultActions();
    for (const int id : {C::Beacon, C::UploadProject, C::ReloadFirmware, C::ConfigureController,
                         C::ViewLog, C::ViewWebInterface})
        if (QAction* action = model->action(id))
            addAction(action, false);
    for (const int id : {C::ConfigureRemoteSite, C::LogIn, C::ChangeAuthentication})
        if (QAction* action = model->action(id))
            addAction(action, true);
}

ControllerPropertyWidget::~ControllerPropertyWidget() = default;

void ControllerPropertyWidget::createLayout()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(makeSection(this, {m_statusLabel, m_statusButton}));
    m_siteSection = makeSection(this, {m_siteLabel, m_siteButton});
    m_firmwareSection = makeSection(this, {m_firmwareLabel, m_firmwareNoteLabel, m_firmwareButton});
    // The button follows its action's visibility by itself; the holder hides it while the
    // controller runs this project or its state is unknown.
    m_projectButtonHolder = new QWidget(this);
    auto* holder = new QHBoxLayout(m_projectButtonHolder);
    holder->setContentsMargins(0, 0, 0, 0);
    holder->addWidget(m_projectButton, 0, Qt::AlignHCenter);
    m_projectSection = makeSection(this, {m_projectLabel, m_projectButtonHolder});
    m_overridesSection = makeSection(this, {m_overridesLabel, m_overridesButton});
    for (QWidget* section :
         {m_siteSection, m_firmwareSection, m_projectSection, m_overridesSection})
        layout->addWidget(section);

    m_detailsSection = new QWidget(this);
    auto* details = new QGridLayout(m_detailsSection);
    details->setContentsMargins(0, 0, 0, 0);
    details->setColumnStretch(1, 1);
    int row = 0;
    for (const auto& [caption, value] : {std::pair{m_capacityCaption, m_capacityLabel},
                                         std::pair{m_firmwareCaption, m_firmwareVersionLabel},
                                         std::pair{m_ipAddressCaption, m_ipAddressLabel}}) {
        caption->setParent(m_detailsSection);
        value->setParent(m_detailsSection);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        details->addWidget(caption, row, 0);
        details->addWidget(value, row, 1);
        ++row;
    }
    details->addWidget(new LineWidget(m_detailsSection), row, 0, 1, 2);
    layout->addWidget(m_detailsSection);
    layout->addWidget(makeSection(this, {m_inputsButton}));
    layout->addStretch(1);

    // The sections start hidden; their values show them.
    m_firmwareSection->hide();
    m_overridesSection->hide();

    setTabOrder(m_statusButton, m_siteButton);
    setTabOrder(m_siteButton, m_firmwareButton);
    setTabOrder(m_firmwareButton, m_projectButton);
    setTabOrder(m_projectButton, m_overridesButton);
}

void ControllerPropertyWidget::setDefaultActions()
{
    const std::pair<ZelkorToolButton*, int> buttons[] = {
        {m_statusButton, C::ChangeController},    {m_siteButton, C::AddToRemoteSite},
        {m_firmwareButton, C::ReloadFirmware},    {m_projectButton, C::UploadProject},
        {m_overridesButton, C::DownloadAndApply}, {m_inputsButton, C::ConfigureInputs}};
    for (const auto& [button, id] : buttons)
        if (QAction* action = m_model->action(id))
            button->setDefaultAction(action);
}

QVariant ControllerPropertyWidget::modelValue(int propertyId) const
{
    return m_model ? m_model->value(propertyId) : QVariant();
}

void ControllerPropertyWidget::refreshStatus()
{
    if (!m_model)
        return;
    if (!modelValue(C::Serial).toString().isEmpty()) {
        const QString name = modelValue(C::DisplayName).toString();
        m_statusLabel->setText(modelValue(C::Online).toBool() ? tr("%1 is online.").arg(name)
                                                              : tr("%1 is offline.").arg(name));
    } else {
        m_statusLabel->setText(tr("No %1 is assigned to the project.").arg(controllerProductName));
    }
}

void ControllerPropertyWidget::refreshSite()
{
    if (!m_model)
        return;
    const QVariant value = modelValue(C::RemoteSiteStatus);
    const std::uint32_t status = value.userType() == qMetaTypeId<Cloud::DeviceStatus>()
                                     ? std::uint32_t(value.value<Cloud::DeviceStatus>())
                                     : 0u;
    QString text;
    if (status & 0x1u) {
        text = tr("%1 is connected to %2.")
                   .arg(controllerProductName, modelValue(C::SiteName).toString());
    } else if (status & 0x8u) {
        text = m_model->flags(C::SiteNamed).testFlag(AbstractPropertyModel::Enabled)
                   ? tr("%1 is connected to a different Site.").arg(controllerProductName)
                   : tr("%1 is connected to a Remote Site.").arg(controllerProductName);
    } else if (status & 0x4u) {
        text = tr("%1 is connecting to a Remote Site...").arg(controllerProductName);
    } else {
        text = tr("%1 is not connected to a Site.").arg(controllerProductName);
    }
    m_siteLabel->setText(text);
}

void ControllerPropertyWidget::refreshFirmware()
{
    if (!m_model)
        return;
    SoftwareVersion version;
    if (readVersion(modelValue(C::FirmwareVersion), version) && !isMatchingFirmware(version))
        m_firmwareLabel->setText(
            tr("%1 is running a different firmware version (%2)")
                .arg(controllerProductName, SoftwareVersion::toString(version)));
    else
        m_firmwareLabel->clear();
}

void ControllerPropertyWidget::refreshProject()
{
    if (!m_model)
        return;
    QString text;
    if (readProjectState(modelValue(C::ProjectStateProperty)) != C::ProjectState::Unknown)
        QMetaObject::invokeMethod(m_model.data(), "projectStateText", Qt::DirectConnection,
                                  Q_RETURN_ARG(QString, text),
                                  Q_ARG(QString, controllerProductName));
    m_projectLabel->setText(text);
}

void ControllerPropertyWidget::showFirmwareVersion(const QVariant& value)
{
    SoftwareVersion version;
    if (!readVersion(value, version)) {
        m_firmwareVersionLabel->clear();
        m_firmwareSection->hide();
        return;
    }
    m_firmwareVersionLabel->setText(SoftwareVersion::toString(version));
    refreshFirmware();
    m_firmwareSection->setVisible(modelValue(C::Local).toBool() && !isMatchingFirmware(version));
}

void ControllerPropertyWidget::showProjectState()
{
    const C::ProjectState state = readProjectState(modelValue(C::ProjectStateProperty));
    m_projectButtonHolder->setVisible(state != C::ProjectState::Unknown &&
                                      state != C::ProjectState::CurrentRevision);
    m_projectLabel->setPalette(state == C::ProjectState::CurrentRevision
                                   ? QPalette()
                                   : PanelEditors::negativeTextPalette(this));
    refreshProject();
}

void ControllerPropertyWidget::setEditorValue(int propertyId, const QVariant& value)
{
    switch (propertyId) {
    case C::DisplayName:
    case C::Serial:
        refreshStatus();
        break;
    case C::Capacity: {
        bool ok = false;
        const uint capacity = value.toUInt(&ok);
        m_capacityLabel->setText(ok ? QString::number(capacity) : QString());
        break;
    }
    case C::Online:
        refreshStatus();
        m_statusLabel->setPalette(value.isValid() && value.toBool()
                                      ? QPalette()
                                      : PanelEditors::negativeTextPalette(this));
        break;
    case C::OverridesAvailable:
        m_overridesSection->setVisible(value.toBool());
        break;
    case C::RemoteSiteStatus:
    case C::SiteName:
        refreshSite();
        break;
    case C::FirmwareVersion:
        showFirmwareVersion(value);
        break;
    case C::IpAddress:
        m_ipAddressLabel->setText(value.toString());
        break;
    case C::ProjectStateProperty:
    case C::RunningProjectName:
        showProjectState();
        break;
    default:
        break;
    }
}

void ControllerPropertyWidget::setEditorFlags(int propertyId, AbstractPropertyModel::Flags flags)
{
    const bool visible = flags.testFlag(AbstractPropertyModel::Visible);
    switch (propertyId) {
    case C::Capacity:
    case C::FirmwareVersion:
    case C::IpAddress: {
        QLabel* caption = propertyId == C::Capacity    ? m_capacityCaption
                          : propertyId == C::IpAddress ? m_ipAddressCaption
                                                       : m_firmwareCaption;
        QLabel* label = propertyId == C::Capacity    ? m_capacityLabel
                        : propertyId == C::IpAddress ? m_ipAddressLabel
                                                     : m_firmwareVersionLabel;
        caption->setVisible(visible);
        label->setVisible(visible);
        updateDetailsSection();
        break;
    }
    case C::RemoteSiteStatus:
        m_siteSection->setVisible(visible);
        break;
    case C::SiteNamed:
        refreshSite();
        break;
    case C::ProjectStateProperty:
        m_projectSection->setVisible(visible);
        break;
    default:
        break;
    }
}

void ControllerPropertyWidget::updateDetailsSection()
{
    bool any = false;
    if (m_model)
        for (const int id : {C::Capacity, C::FirmwareVersion, C::IpAddress})
            any = any || m_model->flags(id).testFlag(AbstractPropertyModel::Visible);
    m_detailsSection->setVisible(any);
}

void ControllerPropertyWidget::retranslate()
{
    refreshStatus();
    refreshSite();
    refreshFirmware();
    m_firmwareNoteLabel->setText(tr("Most functions require a matching firmware version."));
    refreshProject();
    m_overridesLabel->setText(
        tr("%1 has overrides that can be applied to this project.").arg(controllerProductName));
    m_capacityCaption->setText(tr("Capacity"));
    m_firmwareCaption->setText(tr("Firmware"));
    m_ipAddressCaption->setText(tr("IP address"));
}

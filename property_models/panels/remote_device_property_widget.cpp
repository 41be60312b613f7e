#include "property_models/panels/remote_device_property_widget.h"

#include "property_models/panels/fqw_property_widget.h"
#include "property_models/panels/panel_editors.h"
#include "property_models/panels/station_property_widget.h"
#include "property_models/property_model_engine_services.h"
#include "property_models/remote_device_property_model.h"
#include "property_models/station_property_model.h"

#include "widgets/device_properties_page.h"
#include "widgets/line_widget.h"
#include "widgets/property_model_form_widget.h"
#include "widgets/remote_device_number_spin_box.h"
#include "widgets/theme_fonts.h"
#include "widgets/tovik_style.h"

#include "protocols/device_types.h"

#include "model/remote_device.h"

#include "zelkor_widgets/zelkor_tool_button.h"

#include "zelkor_core/software_version.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr std::uint8_t touchApp = 113;
constexpr std::uint8_t muvG4Type = 114;
constexpr std::uint8_t noType = 255;

QLabel* statusTextLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    QFont font = headingFont();
    font.setPointSize(15);
    label->setFont(font);
    return label;
}

QLabel* captionLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

bool isTouchStationType(std::uint8_t type)
{
    return type >= 111 && type <= 113;
}

} // namespace

RemoteDevicePropertyWidget::RemoteDevicePropertyWidget(TovikAppEngine& engine, QWidget* parent)
    : PropertiesView(parent), m_engine(engine), m_nameEdit(new QLineEdit(this)),
      m_numberSpinBox(new RemoteDeviceNumberSpinBox(this)), m_statusLabel(statusTextLabel(this)),
      m_statusButton(new ZelkorToolButton(this)), m_firmwareLabel(statusTextLabel(this)),
      m_firmwareButton(new QToolButton(this)), m_firmwareVersionLabel(new QLabel(this)),
      m_ipAddressLabel(new QLabel(this)), m_nameCaption(captionLabel(this)),
      m_numberCaption(captionLabel(this)), m_firmwareCaption(captionLabel(this)),
      m_ipCaption(captionLabel(this)), m_deviceSection(new QWidget(this)),
      m_statusSection(new QWidget(this)), m_detailsSection(new QWidget(this)),
      m_firmwareSection(new QWidget(this))
{
    RemoteDevicePropertyModel* devices = engineRemoteDevicePropertyModel(engine);
    StationPropertyModel* stations = engineStationPropertyModel(engine);
    m_numberSpinBox->setRange(1, RemoteDeviceNumberSpinBox::highestNumber);
    m_statusButton->setAutoRaise(true);
    m_firmwareButton->setAutoRaise(true);
    m_firmwareButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_firmwareLabel->setPalette(PanelEditors::negativeTextPalette(this));
    if (devices) {
        if (QAction* change = devices->action(RemoteDevicePropertyModel::ChangeDevice))
            m_statusButton->setDefaultAction(change);
        if (QAction* reload = devices->action(RemoteDevicePropertyModel::ReloadFirmware))
            m_firmwareButton->setDefaultAction(reload);
    }

    auto* top = new QGridLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setColumnStretch(1, 1);
    top->addWidget(m_nameCaption, 0, 0);
    top->addWidget(m_nameEdit, 0, 1);
    top->addWidget(m_numberCaption, 1, 0);
    top->addWidget(m_numberSpinBox, 1, 1);

    auto* status = new QVBoxLayout(m_statusSection);
    status->setContentsMargins(0, 0, 0, 0);
    status->addWidget(m_statusLabel);
    status->addWidget(m_statusButton, 0, Qt::AlignHCenter);
    status->addWidget(new LineWidget(Qt::Horizontal, m_statusSection));

    auto* firmware = new QVBoxLayout(m_firmwareSection);
    firmware->setContentsMargins(0, 0, 0, 0);
    firmware->addWidget(m_firmwareLabel);
    firmware->addWidget(m_firmwareButton, 0, Qt::AlignHCenter);
    firmware->addWidget(new LineWidget(Qt::Horizontal, m_firmwareSection));

    auto* details = new QGridLayout(m_detailsSection);
    details->setContentsMargins(0, 0, 0, 0);
    details->setColumnStretch(1, 1);
    details->addWidget(m_firmwareSection, 0, 0, 1, 2);
    details->addWidget(m_firmwareCaption, 1, 0);
    details->addWidget(m_firmwareVersionLabel, 1, 1);
    details->addWidget(m_ipCaption, 2, 0);
    details->addWidget(m_ipAddressLabel, 2, 1);
    details->addWidget(new LineWidget(Qt::Horizontal, m_detailsSection), 3, 0, 1, 2);

    auto* device = new QVBoxLayout(m_deviceSection);
    device->setContentsMargins(0, 0, 0, 0);
    device->addWidget(new LineWidget(Qt::Horizontal, m_deviceSection));
    device->addWidget(m_statusSection);
    device->addWidget(m_detailsSection);

    m_stationWidget = new StationPropertyWidget(engine, this);
    m_stationWidget->layout()->setContentsMargins(0, 0, 0, 0);
    m_stationWidget->hide();
    m_fqwWidget = new FqwPropertyWidget(devices, this);
    m_fqwWidget->layout()->setContentsMargins(0, 0, 0, 0);
    m_fqwWidget->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_deviceSection);
    layout->addWidget(m_stationWidget);
    layout->addWidget(m_fqwWidget);
    layout->addStretch(1);
    setTabOrder(m_nameEdit, m_numberSpinBox);
    setTabOrder(m_numberSpinBox, m_statusButton);

    connect(m_nameEdit, &QLineEdit::editingFinished, this, [this] {
        if (m_nameEdit->isModified()) {
            m_nameEdit->setModified(false);
            setPropertyValue(RemoteDevicePropertyModel::Name, m_nameEdit->text());
        }
    });
    connect(m_numberSpinBox, &QAbstractSpinBox::editingFinished, this, [this] {
        if (!setPropertyValue(RemoteDevicePropertyModel::Number,
                              unsigned(m_numberSpinBox->value())))
            setEditorValue(RemoteDevicePropertyModel::Number,
                           modelValue(RemoteDevicePropertyModel::Number));
    });

    for (QAction* action : DevicePropertiesPage::leadingActions(devices, stations))
        addAction(action, false);
    for (QAction* action : DevicePropertiesPage::trailingActions(devices))
        addAction(action, true);
    retranslate();
    setModel(devices);
    // The ids the model's property list leaves out.
    for (const int id : {RemoteDevicePropertyModel::SingleDeviceDetails,
                         RemoteDevicePropertyModel::MatchedNodeCount,
                         RemoteDevicePropertyModel::AddressedCorrectly}) {
        refreshProperty(id);
        refreshPropertyFlags(id);
    }
}

RemoteDevicePropertyWidget::~RemoteDevicePropertyWidget() = default;

QVariant RemoteDevicePropertyWidget::modelValue(int id) const
{
    return model() ? model()->value(id) : QVariant();
}

std::uint8_t RemoteDevicePropertyWidget::deviceType() const
{
    const QVariant type = modelValue(RemoteDevicePropertyModel::Type);
    return type.isValid() ? std::uint8_t(type.toUInt()) : noType;
}

void RemoteDevicePropertyWidget::updateStatusText()
{
    if (!model())
        return;
    const std::uint8_t type = deviceType();
    const QVariant key = modelValue(RemoteDevicePropertyModel::SerialNumber);
    const bool online = modelValue(RemoteDevicePropertyModel::Online).toBool();
    const bool addressed = modelValue(RemoteDevicePropertyModel::AddressedCorrectly).toBool();
    QString text;
    if (key.isValid() && !key.toString().isEmpty()) {
        const QString name = deviceTypeNameWithSuffix(key.toString(), type, 0);
        text = !online     ? tr("%1 is offline.").arg(name)
               : addressed ? tr("%1 is online.").arg(name)
                           : tr("%1 is online but is not addressed correctly.").arg(name);
    } else if (key.isValid()) {
        // The display name, as the sentences of a found device give it; the short form is the
        // type's internal code for some devices.
        const QString name = deviceTypeName(type, 0, false);
        const unsigned number = modelValue(RemoteDevicePropertyModel::Number).toUInt();
        text = number > RemoteDevice::maxDeviceNumberForType(type)
                   ? tr("No %1 is assigned to the device.").arg(name)
                   : tr("No matching %1s online.").arg(name);
    } else {
        text = tr("%1 matching %2s online.")
                   .arg(modelValue(RemoteDevicePropertyModel::MatchedNodeCount).toUInt())
                   .arg(deviceTypeName(type, 0, false));
    }
    m_statusLabel->setText(text);
}

void RemoteDevicePropertyWidget::updateStatusColour()
{
    const QVariant online = modelValue(RemoteDevicePropertyModel::Online);
    const QVariant addressed = modelValue(RemoteDevicePropertyModel::AddressedCorrectly);
    const bool good =
        online.isValid() && online.toBool() && addressed.isValid() && addressed.toBool();
    m_statusLabel->setPalette(good ? QPalette() : PanelEditors::negativeTextPalette(this));
}

void RemoteDevicePropertyWidget::updateDetailsVisibility()
{
    const QVariant online = modelValue(RemoteDevicePropertyModel::Online);
    const QVariant type = modelValue(RemoteDevicePropertyModel::Type);
    m_detailsSection->setVisible(online.isValid() && online.toBool() &&
                                 (type.isValid() ? type.toUInt() : 0u) != touchApp);
}

void RemoteDevicePropertyWidget::updateFirmwareText()
{
    if (!model())
        return;
    const QVariant version = modelValue(RemoteDevicePropertyModel::Firmware);
    const QString name = deviceTypeName(deviceType(), 0, false);
    if (!version.isValid())
        m_firmwareLabel->setText(tr("A device is running incompatible firmware"));
    else if (model()->flags(RemoteDevicePropertyModel::Firmware) & AbstractPropertyModel::Warning)
        m_firmwareLabel->setText(modelValue(RemoteDevicePropertyModel::MatchedNodeCount).toUInt() ==
                                         1
                                     ? tr("The %1 is running incompatible firmware").arg(name)
                                     : tr("The %1s are running incompatible firmware").arg(name));
    else
        m_firmwareLabel->clear();
}

void RemoteDevicePropertyWidget::updateNumberSpinBox()
{
    const QSignalBlocker blocker(m_numberSpinBox);
    const QVariant number = modelValue(RemoteDevicePropertyModel::Number);
    const std::uint8_t type = deviceType();
    if (!number.isValid() || type == noType) {
        m_numberSpinBox->setDeviceTypes({});
        return;
    }
    m_numberSpinBox->setDeviceTypes(isTouchStationType(type) ? QList<std::uint8_t>{111, 112, 113}
                                                             : QList<std::uint8_t>{type});
    m_numberSpinBox->setValue(int(number.toUInt()));
    // The types enable the box; the model's flags still decide.
    if (model() &&
        !model()->flags(RemoteDevicePropertyModel::Number).testFlag(AbstractPropertyModel::Enabled))
        m_numberSpinBox->setEnabled(false);
}

void RemoteDevicePropertyWidget::setEditorValue(int propertyId, const QVariant& value)
{
    switch (propertyId) {
    case RemoteDevicePropertyModel::Name: {
        // As in the other panels' name fields, Escape gives back the name shown here.
        PanelEditors::showName(m_nameEdit, value,
                               model() ? model()->flags(propertyId) : AbstractPropertyModel::Flags());
        m_nameEdit->setModified(false);
        break;
    }
    case RemoteDevicePropertyModel::Number:
        updateNumberSpinBox();
        updateStatusText();
        break;
    case RemoteDevicePropertyModel::Type: {
        const std::uint8_t type = deviceType();
        m_stationWidget->setVisible(isTouchStationType(type));
        m_fqwWidget->setVisible(type == muvG4Type);
        updateNumberSpinBox();
        updateStatusText();
        updateDetailsVisibility();
        break;
    }
    case RemoteDevicePropertyModel::SerialNumber:
    case RemoteDevicePropertyModel::MatchedNodeCount:
        updateStatusText();
        break;
    case RemoteDevicePropertyModel::NodeKeyProperty:
        updateFirmwareText();
        break;
    case RemoteDevicePropertyModel::Online:
        updateStatusText();
        updateStatusColour();
        updateDetailsVisibility();
        break;
    case RemoteDevicePropertyModel::AddressedCorrectly:
        updateStatusText();
        updateStatusColour();
        break;
    case RemoteDevicePropertyModel::Firmware:
        if (value.isValid())
            m_firmwareVersionLabel->setText(
                SoftwareVersion::toString(value.value<SoftwareVersion>()));
        else
            m_firmwareVersionLabel->clear();
        updateFirmwareText();
        break;
    case RemoteDevicePropertyModel::IpAddress:
        m_ipAddressLabel->setText(value.toString());
        break;
    default:
        break;
    }
}

void RemoteDevicePropertyWidget::setEditorFlags(int propertyId, AbstractPropertyModel::Flags flags)
{
    switch (propertyId) {
    case RemoteDevicePropertyModel::Name:
        m_nameEdit->setEnabled(flags.testFlag(AbstractPropertyModel::Enabled));
        break;
    case RemoteDevicePropertyModel::Number:
        m_numberSpinBox->setEnabled(flags.testFlag(AbstractPropertyModel::Enabled));
        break;
    case RemoteDevicePropertyModel::SingleDeviceDetails:
        m_deviceSection->setVisible(flags.testFlag(AbstractPropertyModel::Visible));
        break;
    case RemoteDevicePropertyModel::SerialNumber:
        m_statusSection->setVisible(flags.testFlag(AbstractPropertyModel::Visible));
        break;
    case RemoteDevicePropertyModel::Firmware:
        m_firmwareSection->setVisible(flags.testFlag(AbstractPropertyModel::Warning));
        break;
    default:
        break;
    }
}

void RemoteDevicePropertyWidget::retranslate()
{
    updateStatusText();
    updateFirmwareText();
    m_nameCaption->setText(tr("Name"));
    m_numberCaption->setText(tr("Number"));
    m_firmwareCaption->setText(tr("Firmware"));
    m_ipCaption->setText(tr("IP address"));
}

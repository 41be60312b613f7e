#include "helpers/configure_gpio_inputs_page.h"

#include "commands/project_controller.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "widgets/tovik_title_label.h"
#include "widgets/util/product_constants.h"

#include "appengine/tovik_app_engine.h"

#include "project/flavour_definition.h"
#include "project/gpio_properties.h"

#include "model/controller.h"

#include "archive/const_object_ptr.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr double maximumVolts = 24.0;

} // namespace

ConfigureGpioInputWidget::ConfigureGpioInputWidget(int index, const FlavourDefinition* flavour,
                                                   QWidget* parent)
    : TranslatableWidget(parent), m_index(index), m_flavour(flavour), m_name(new QLabel(this)),
      m_kind(new QComboBox(this)), m_lowLabel(new QLabel(this)), m_low(new QDoubleSpinBox(this)),
      m_highLabel(new QLabel(this)), m_high(new QDoubleSpinBox(this))
{
    for (QDoubleSpinBox* box : {m_low, m_high}) {
        box->setRange(0.0, maximumVolts);
        box->setSingleStep(0.1);
        box->setDecimals(1);
        box->setSuffix(QStringLiteral("V"));
        // A value counts once typed whole: the digits on the way would move the other threshold.
        box->setKeyboardTracking(false);
    }
    for (int kind = 0; kind < 3; ++kind)
        m_kind->addItem(QString(), kind);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_name, 0, 0, 1, 5);
    layout->addWidget(m_kind, 1, 0);
    layout->addWidget(m_lowLabel, 1, 1);
    layout->addWidget(m_low, 1, 2);
    layout->addWidget(m_highLabel, 1, 3);
    layout->addWidget(m_high, 1, 4);
    layout->setColumnStretch(5, 1);
    setFocusProxy(m_kind);

    connect(m_kind, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
        updateVisibility();
        emit valuesChanged();
    });
    connect(m_low, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &ConfigureGpioInputWidget::onLowChanged);
    connect(m_high, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &ConfigureGpioInputWidget::onHighChanged);
}

ConfigureGpioInputWidget::~ConfigureGpioInputWidget() = default;

std::uint8_t ConfigureGpioInputWidget::tenthsOf(double volts)
{
    return std::uint8_t(std::lround(std::clamp(volts, 0.0, maximumVolts) * 10.0));
}

std::uint8_t ConfigureGpioInputWidget::kind() const
{
    return std::uint8_t(m_kind->currentData().toUInt());
}

void ConfigureGpioInputWidget::setKind(std::uint8_t kind)
{
    const QSignalBlocker blocker(m_kind);
    m_kind->setCurrentIndex(std::max(0, m_kind->findData(int(kind))));
}

std::uint8_t ConfigureGpioInputWidget::lowThreshold() const
{
    return tenthsOf(m_low->value());
}

void ConfigureGpioInputWidget::setLowThreshold(std::uint8_t tenths)
{
    const QSignalBlocker blocker(m_low);
    m_low->setValue(tenths / 10.0);
}

std::uint8_t ConfigureGpioInputWidget::highThreshold() const
{
    return tenthsOf(m_high->value());
}

void ConfigureGpioInputWidget::setHighThreshold(std::uint8_t tenths)
{
    const QSignalBlocker blocker(m_high);
    m_high->setValue(tenths / 10.0);
}

void ConfigureGpioInputWidget::onLowChanged()
{
    if (lowThreshold() > highThreshold())
        setHighThreshold(lowThreshold());
    emit valuesChanged();
}

void ConfigureGpioInputWidget::onHighChanged()
{
    if (highThreshold() < lowThreshold())
        setLowThreshold(highThreshold());
    emit valuesChanged();
}

void ConfigureGpioInputWidget::updateVisibility()
{
    const bool thresholds = kind() != GpioInput::ContactClosure;
    for (QWidget* widget : {static_cast<QWidget*>(m_lowLabel), static_cast<QWidget*>(m_low),
                            static_cast<QWidget*>(m_highLabel), static_cast<QWidget*>(m_high)})
        widget->setVisible(thresholds);
}

void ConfigureGpioInputWidget::retranslate()
{
    m_kind->setItemText(0, tr("Analog"));
    m_kind->setItemText(1, tr("Digital"));
    m_kind->setItemText(2, tr("Contact Closure"));
    m_lowLabel->setText(tr("Low"));
    m_highLabel->setText(tr("High"));
    const GpioProperties* gpio = m_flavour ? m_flavour->gpioProperties() : nullptr;
    m_name->setText(gpio ? gpio->inputLabel(m_index) : tr("Input %1").arg(m_index + 1));
}

ConfigureGpioInputsPage::ConfigureGpioInputsPage(QWidget* helper, TovikAppEngine& engine)
    : HelperPage(helper), m_engine(engine), m_title(new TovikTitleLabel(this)),
      m_first(new ConfigureGpioInputWidget(0, engine.flavour(), this)),
      m_second(new ConfigureGpioInputWidget(1, engine.flavour(), this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_first);
    layout->addItem(createHelperSpacer());
    layout->addWidget(m_second);
    layout->addStretch(1);
    setFocusProxy(m_first);
    for (ConfigureGpioInputWidget* widget : {m_first, m_second})
        connect(widget, &ConfigureGpioInputWidget::valuesChanged, this,
                &HelperPage::validityChanged);
}

ConfigureGpioInputsPage::~ConfigureGpioInputsPage() = default;

std::optional<ConfigureGpioInputPortsCommand::Ports> ConfigureGpioInputsPage::storedPorts()
{
    const auto controller = Archive::ConstObjectPtr<Controller>::find(ProjectController::id);
    if (!controller)
        return std::nullopt;
    return ConfigureGpioInputPortsCommand::Ports{controller->gpioInput(0),
                                                 controller->gpioInput(1)};
}

ConfigureGpioInputPortsCommand::Ports ConfigureGpioInputsPage::ports() const
{
    ConfigureGpioInputPortsCommand::Ports ports;
    for (int index = 0; index < 2; ++index) {
        const ConfigureGpioInputWidget* widget = inputWidget(index);
        ports[std::size_t(index)] = {widget->kind(), widget->lowThreshold(),
                                     widget->highThreshold()};
    }
    return ports;
}

bool ConfigureGpioInputsPage::isValid() const
{
    const auto stored = storedPorts();
    return stored && *stored != ports();
}

void ConfigureGpioInputsPage::retranslate()
{
    m_title->setText(
        tr("Configure the inputs of the %1").arg(ProductConstants::controllerProductName));
    setFinishButtonText(tr("Commit"));
}

void ConfigureGpioInputsPage::enter()
{
    const auto stored = storedPorts();
    for (int index = 0; index < 2; ++index) {
        ConfigureGpioInputWidget* widget = inputWidget(index);
        const GpioInput input = stored ? (*stored)[std::size_t(index)] : GpioInput{0, 0, 0};
        widget->setKind(input.type);
        widget->setLowThreshold(input.low);
        widget->setHighThreshold(input.high);
        widget->updateVisibility();
    }
    emit validityChanged();
}

bool ConfigureGpioInputsPage::commit()
{
    TovikUndoManager* undo = engineUndoManager(m_engine);
    if (!undo || !storedPorts())
        return false;
    auto command = std::make_unique<ConfigureGpioInputPortsCommand>(ports(), m_engine);
    return undo->push(command);
}

bool ConfigureGpioInputsPage::leave(HelperLeaveReason reason)
{
    if (reason != HelperLeaveReason::Finish)
        return true;
    return commit();
}

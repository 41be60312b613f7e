#include "helpers/configure_simple_ethernet_api_page.h"

#include "commands/configure_simple_ethernet_api_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "widgets/switch_control.h"
#include "widgets/tovik_title_label.h"

#include "zelkor_widgets/input/ip_address_edit.h"

#include "model/simple_ethernet_api_settings.h"

#include "archive/const_object_ptr.h"

#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int highestPort = 65535;

QSpinBox* portBox(QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setRange(ConfigureSimpleEthernetApiCommand::lowestPort, highestPort);
    return box;
}

QLabel* wrappedLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

ConfigureSimpleEthernetApiPage::ConfigureSimpleEthernetApiPage(QWidget* helper,
                                                               TovikAppEngine& engine)
    : HelperPage(helper), m_engine(engine), m_title(new TovikTitleLabel(this)),
      m_question(wrappedLabel(this)), m_note(wrappedLabel(this)), m_enable(new SwitchControl(this)),
      m_settings(new QWidget(this)), m_listenLabel(wrappedLabel(m_settings)),
      m_listenPort(portBox(m_settings)), m_feedbackQuestion(wrappedLabel(m_settings)),
      m_feedback(new SwitchControl(m_settings)), m_feedbackSettings(new QWidget(m_settings)),
      m_addressLabel(wrappedLabel(m_feedbackSettings)),
      m_address(new IPAddressEdit(0, m_feedbackSettings)),
      m_feedbackPortLabel(wrappedLabel(m_feedbackSettings)),
      m_feedbackPort(portBox(m_feedbackSettings))
{
    m_enable->setCheckable(true);
    m_feedback->setCheckable(true);

    auto* feedbackLayout = new QVBoxLayout(m_feedbackSettings);
    feedbackLayout->setContentsMargins(0, 0, 0, 0);
    feedbackLayout->addWidget(m_addressLabel);
    feedbackLayout->addWidget(m_address);
    feedbackLayout->addItem(createHelperSpacer());
    feedbackLayout->addWidget(m_feedbackPortLabel);
    feedbackLayout->addWidget(m_feedbackPort);

    auto* settingsLayout = new QVBoxLayout(m_settings);
    settingsLayout->setContentsMargins(0, 0, 0, 0);
    settingsLayout->addWidget(m_listenLabel);
    settingsLayout->addWidget(m_listenPort);
    settingsLayout->addItem(createHelperSpacer());
    settingsLayout->addWidget(m_feedbackQuestion);
    settingsLayout->addWidget(m_feedback);
    settingsLayout->addItem(createHelperSpacer());
    settingsLayout->addWidget(m_feedbackSettings);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_question);
    layout->addWidget(m_note);
    layout->addWidget(m_enable);
    layout->addItem(createHelperSpacer());
    layout->addWidget(m_settings);
    layout->addStretch(1);
    setFocusProxy(m_enable);

    m_settings->setVisible(false);
    m_feedbackSettings->setVisible(false);
    connect(m_enable, &QAbstractButton::toggled, m_settings, &QWidget::setVisible);
    connect(m_feedback, &QAbstractButton::toggled, m_feedbackSettings, &QWidget::setVisible);
    connect(m_enable, &QAbstractButton::clicked, this, [this](bool on) {
        if (!on)
            return;
        m_listenPort->setFocus();
        m_listenPort->selectAll();
    });
    connect(m_feedback, &QAbstractButton::clicked, this, [this](bool on) {
        if (on)
            m_address->setFocus();
    });
    for (QAbstractButton* button : {m_enable, m_feedback})
        connect(button, &QAbstractButton::toggled, this, &HelperPage::validityChanged);
    connect(m_address, &IPAddressEdit::addressEdited, this, &HelperPage::validityChanged);
}

bool ConfigureSimpleEthernetApiPage::isValid() const
{
    return !m_enable->isChecked() || !m_feedback->isChecked() || m_address->hasWholeAddress();
}

ConfigureSimpleEthernetApiPage::~ConfigureSimpleEthernetApiPage() = default;

void ConfigureSimpleEthernetApiPage::retranslate()
{
    m_title->setText(tr("Configure the Ethernet API"));
    m_question->setText(tr("Enable the Ethernet API?"));
    m_note->setText(tr("Note that the Ethernet API is not secured and should only be used on "
                       "networks with other security measures."));
    m_listenLabel->setText(tr("UDP port to listen on"));
    m_feedbackQuestion->setText(tr("Send feedback data?"));
    m_addressLabel->setText(tr("IP address to send feedback to"));
    m_feedbackPortLabel->setText(tr("UDP port to send feedback to"));
    setFinishButtonText(tr("Commit"));
}

void ConfigureSimpleEthernetApiPage::enter()
{
    const auto stored = Archive::ConstObjectPtr<SimpleEthernetApiSettings>::find(
        SimpleEthernetApiSettings::singletonId);
    const SimpleEthernetApiSettings settings = stored ? *stored : SimpleEthernetApiSettings();
    m_enable->setChecked(settings.enabled);
    m_listenPort->setValue(settings.listenPort);
    m_feedback->setChecked(settings.feedbackEnabled);
    m_address->setAddress(settings.feedbackAddress);
    m_feedbackPort->setValue(settings.feedbackPort);
    m_settings->setVisible(settings.enabled);
    m_feedbackSettings->setVisible(settings.feedbackEnabled);
}

bool ConfigureSimpleEthernetApiPage::commit()
{
    TovikUndoManager* undo = engineUndoManager(m_engine);
    if (!undo)
        return false;
    auto command = std::make_unique<ConfigureSimpleEthernetApiCommand>(m_engine);
    command->enabled = m_enable->isChecked();
    if (m_enable->isChecked()) {
        command->listenPort = std::uint16_t(m_listenPort->value());
        command->feedbackEnabled = m_feedback->isChecked();
        if (m_feedback->isChecked()) {
            command->feedbackAddress = m_address->address();
            command->feedbackPort = std::uint16_t(m_feedbackPort->value());
        }
    }
    return undo->push(command);
}

bool ConfigureSimpleEthernetApiPage::leave(HelperLeaveReason reason)
{
    if (reason == HelperLeaveReason::Finish && !isValid())
        return false;
    if (reason == HelperLeaveReason::Finish)
        commit();
    return true;
}

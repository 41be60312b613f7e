#include "helpers/dali_discovery_address_page.h"

#include "helpers/abstract_dali_discovery_device_interface.h"

#include "appengine/dali_ballast_model.h"
#include "widgets/tovik_header_label.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

DaliBallastAddressPage::DaliBallastAddressPage(QWidget* helper,
                                               AbstractDaliDiscoveryDeviceInterface* device)
    : HelperPage(helper), m_device(device), m_header(new TovikHeaderLabel(this)),
      m_question(new QLabel(this)), m_spinBox(new QSpinBox(this)), m_warning(new QLabel(this))
{
    m_spinBox->setRange(1, DaliBallastModel::addressCount);
    m_warning->setWordWrap(true);
    m_warning->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_question);
    layout->addWidget(m_spinBox);
    layout->addItem(createHelperSpacer());
    layout->addWidget(m_warning);
    layout->addStretch(1);
    setFocusProxy(m_spinBox);
    auto update = [this] {
        updateMessage();
        emit validityChanged();
    };
    connect(m_spinBox, qOverload<int>(&QSpinBox::valueChanged), this, update);
    connect(m_device, &AbstractDaliDiscoveryDeviceInterface::deviceReadyChanged, this, update);
}

void DaliBallastAddressPage::setAddress(uint address)
{
    m_address = int(address);
    {
        const QSignalBlocker blocker(m_spinBox);
        m_spinBox->setValue(int(address) + 1);
    }
    updateCurrentAddressText();
    updateMessage();
    emit validityChanged();
}

void DaliBallastAddressPage::retranslate()
{
    m_header->setTitle(tr("Readdress the DALI ballast"));
    m_question->setText(tr("What is the new address?"));
    updateCurrentAddressText();
    updateMessage();
    setFinishButtonText(tr("Commit"));
}

void DaliBallastAddressPage::updateCurrentAddressText()
{
    m_header->setDescription(tr("The current address is %1.").arg(m_address + 1));
}

void DaliBallastAddressPage::updateMessage()
{
    const int value = m_spinBox->value();
    const int target = value - 1;
    const DaliBallastModel* ballasts = m_device->ballastModel();
    QString text;
    if (!m_device->isDeviceReady())
        text = tr("There is a communication problem with the %1.").arg(m_device->interfaceName());
    else if (value == m_address + 1)
        text.clear();
    else if (target <= 63 && ballasts && ballasts->isClash(target))
        text = tr("A clash is already detected at the new address.");
    else if (target <= 63 && ballasts && ballasts->isPresent(target))
        text = tr("A ballast is already at the new address. The addresses of the two ballasts "
                  "will be swapped.");
    m_warning->setText(text);
    m_warning->setVisible(!text.isEmpty());
}

bool DaliBallastAddressPage::isValid() const
{
    const int value = m_spinBox->value();
    const DaliBallastModel* ballasts = m_device->ballastModel();
    return m_device->isDeviceReady() && m_address >= 0 && value != m_address + 1 &&
           !(ballasts && ballasts->isClash(value - 1));
}

bool DaliBallastAddressPage::leave(HelperLeaveReason reason)
{
    const int value = m_spinBox->value();
    if ((reason == HelperLeaveReason::Next || reason == HelperLeaveReason::Finish) &&
        m_address >= 0 && value != m_address + 1 && value >= 1 &&
        value <= DaliBallastModel::addressCount)
        m_device->moveBallast(uint(m_address), uint(value - 1));
    return true;
}

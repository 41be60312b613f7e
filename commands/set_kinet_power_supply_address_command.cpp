#include "commands/set_kinet_power_supply_address_command.h"

#include "appengine/usage_tracker.h"
#include "operations/pendax_operations.h"

#include "protocols/ipv4.h"

#include "model/kinet_power_supply.h"

#include "archive/const_object_ptr.h"
#include "archive/object_access.h"

#include "zelkor_core/app/app_user_interface.h"

#include <QCoreApplication>

SetKinetPowerSupplyAddressCommand::SetKinetPowerSupplyAddressCommand(int supplyId, quint32 address,
                                                                     QUndoCommand* parent)
    : ArchiveCommand(QCoreApplication::translate("QObject", "Set Power Supply Address"), parent),
      m_supplyId(supplyId), m_address(address)
{
}

SetKinetPowerSupplyAddressCommand::~SetKinetPowerSupplyAddressCommand() = default;

std::uint32_t SetKinetPowerSupplyAddressCommand::hostPart(std::uint32_t address)
{
    if ((address & 0x80000000u) == 0)
        return address & 0x00FFFFFFu;
    if ((address & 0xC0000000u) == 0x80000000u)
        return address & 0x0000FFFFu;
    if ((address & 0xE0000000u) == 0xC0000000u)
        return address & 0x000000FFu;
    return address;
}

void SetKinetPowerSupplyAddressCommand::refuse(const QString& text) const
{
    if (AppUserInterface* ui = PendaxOperations::userInterface())
        ui->showMessage(AppUserInterface::Warning, this->text(), text, QString());
}

bool SetKinetPowerSupplyAddressCommand::prepare()
{
    const std::uint32_t address = m_address.values();
    if (address != 0 && hostPart(address) == 0) {
        refuse(QCoreApplication::translate("QObject", "The address must have a non-zero host ID."));
        return false;
    }
    if (m_supplyId < 0)
        return false;
    const auto supply = Archive::ConstObjectPtr<KinetPowerSupply>::find(m_supplyId);
    if (!supply || supply->ipAddress() == address)
        return false;
    if (UsageTracker::isKinetPowerSupplyAddressUsed(address)) {
        refuse(
            QCoreApplication::translate(
                "QObject", "The address %1 is already used by another power supply in the project.")
                .arg(ipv4ToString(address)));
        return false;
    }
    return true;
}

void SetKinetPowerSupplyAddressCommand::doRedo()
{
    exchange();
}

void SetKinetPowerSupplyAddressCommand::doUndo()
{
    exchange();
}

void SetKinetPowerSupplyAddressCommand::exchange()
{
    std::uint32_t* address = m_address.begin();
    if (address == nullptr || !Archive::ConstObjectPtr<KinetPowerSupply>::findCurrent(m_supplyId))
        return;
    const auto supply = Archive::ObjectPtr<KinetPowerSupply>::edit(m_supplyId);
    const std::uint32_t former = supply->ipAddress();
    supply->setIpAddress(*address);
    UsageTracker::setKinetPowerSupplyAddress(former, std::uint32_t(m_supplyId), false);
    UsageTracker::setKinetPowerSupplyAddress(*address, std::uint32_t(m_supplyId), true);
    *address = former;
}

void SetKinetPowerSupplyAddressCommand::afterCommit()
{
    m_address.commit();
}

void SetKinetPowerSupplyAddressCommand::onFailure()
{
    m_address.fail();
}

void SetKinetPowerSupplyAddressCommand::afterExecute()
{
    m_address.finish();
}

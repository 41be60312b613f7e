#include "appengine/tovik_kinet_power_supply_model.h"

#include "model/object_display_names.h"

TovikKinetPowerSupplyModel::TovikKinetPowerSupplyModel(TovikAppEngine& engine)
    : KinetPowerSupplyModel(
          [](unsigned supplyId) { return kinetPowerSupplyDisplayName(supplyId); }),
      m_engine(engine)
{
}

namespace {

TovikKinetPowerSupplyModel::AddressHook& installedAddressHook()
{
    static TovikKinetPowerSupplyModel::AddressHook hook;
    return hook;
}

} // namespace

void TovikKinetPowerSupplyModel::setAddressHook(AddressHook hook)
{
    installedAddressHook() = std::move(hook);
}

bool TovikKinetPowerSupplyModel::setPowerSupplyAddress(const QModelIndex& index,
                                                       std::uint32_t address)
{
    const AddressHook& hook = installedAddressHook();
    if (!hook)
        return false;
    bool ok = false;
    std::uint32_t supplyId = index.data(257).toUInt(&ok);
    if (!ok)
        supplyId = 0;
    return hook(m_engine, supplyId, address);
}

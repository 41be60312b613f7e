// The application's table of the open project's KiNET power supplies: the fixture library's
// model with the rows named by their display names, built once by the engine, which it keeps.
// It starts empty, without a Qt parent. Only the address cell is editable: the edit goes to the
// address hook that the item models install (one undoable step with its checks). Main thread
// only.
#pragma once

#include "fixture_library/kinet_power_supply_model.h"

#include <functional>

class TovikAppEngine;

class TovikKinetPowerSupplyModel : public KinetPowerSupplyModel
{
    Q_OBJECT
public:
    explicit TovikKinetPowerSupplyModel(TovikAppEngine& engine);

    TovikAppEngine& engine() const { return m_engine; }

    // Sets one supply's address (object id, address; 0 clears it) and answers whether it
    // changed. Shared by every engine; without a hook no address is set.
    using AddressHook =
        std::function<bool(TovikAppEngine& engine, std::uint32_t supplyId, std::uint32_t address)>;
    static void setAddressHook(AddressHook hook);

    bool setPowerSupplyAddress(const QModelIndex& index, std::uint32_t address) override;

private:
    TovikAppEngine& m_engine;
};

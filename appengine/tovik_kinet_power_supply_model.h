// The application's table of the open project's KiNET power supplies: the fixture library's
// model with the rows named by their display names, built once by the engine, which it keeps.
// It starts empty, without a Qt parent. Main thread only.
#pragma once

#include "fixture_library/kinet_power_supply_model.h"

class TovikAppEngine;

class TovikKinetPowerSupplyModel : public KinetPowerSupplyModel
{
    Q_OBJECT
public:
    explicit TovikKinetPowerSupplyModel(TovikAppEngine& engine);

    TovikAppEngine& engine() const { return m_engine; }

private:
    TovikAppEngine& m_engine;
};

#include "appengine/tovik_kinet_power_supply_model.h"

#include "model/object_display_names.h"

TovikKinetPowerSupplyModel::TovikKinetPowerSupplyModel(TovikAppEngine& engine)
    : KinetPowerSupplyModel(
          [](unsigned supplyId) { return kinetPowerSupplyDisplayName(supplyId); }),
      m_engine(engine)
{
}

#include "output/output_drivers.h"

#include "output/art_net_output_driver.h"
#include "output/dmx_output_driver.h"
#include "output/fqw_output_driver.h"
#include "output/kinet_output_driver.h"
#include "output/muv_dmx_output_driver.h"
#include "output/sacn_output_driver.h"

#include "components/lx_engine/playback/controller_outputs.h"

namespace OutputDrivers {

std::unique_ptr<OutputDriver> make(std::uint16_t type, std::int32_t controllerId, bool /*flag*/)
{
    switch (type) {
    case 1:
        return std::make_unique<DmxOutputDriver>(controllerId);
    case 4:
        return std::make_unique<ArtNetOutputDriver>(controllerId);
    case 8:
        return std::make_unique<KinetOutputDriver>(controllerId);
    case 16:
        return std::make_unique<SacnOutputDriver>(controllerId);
    case 64:
        return std::make_unique<MuvDmxOutputDriver>(controllerId);
    case 128:
        return std::make_unique<FqwOutputDriver>(controllerId, true);
    case 256:
        return std::make_unique<FqwOutputDriver>(controllerId, false);
    default:
        return nullptr;
    }
}

OutputDriverFactory install()
{
    return ControllerOutputs::setDriverFactory(&make);
}

} // namespace OutputDrivers

#include "helpers/touch_station/touch_station_helpers.h"

#include "helpers/touch_station/configure_touch_station_helper.h"

#include "property_models/model_helper_runners.h"

#include "plan/station_painter.h"

namespace {

void runConfigureTouchStation(TovikAppEngine& engine, const ModelHelperTarget& target)
{
    const std::unique_ptr<ConfigureTouchStationHelper> helper =
        ConfigureTouchStationHelper::createForStations(target.ids, engine, nullptr);
    helper->exec();
}

std::unique_ptr<HelperWidget> makeNewDeviceHelper(const StationModel& model,
                                                  const SpaceLocation& location,
                                                  TovikAppEngine& engine, QWidget* parent)
{
    return ConfigureTouchStationHelper::createForNewDevice(model, location, engine, parent);
}

} // namespace

void registerTouchStationHelpers()
{
    ModelHelperRunners::set(ModelHelperKind::ConfigureTouchStation, &runConfigureTouchStation);
    StationPainter::setTouchStationHelperFactory(&makeNewDeviceHelper);
}

void removeTouchStationHelpers()
{
    ModelHelperRunners::set(ModelHelperKind::ConfigureTouchStation, nullptr);
    StationPainter::setTouchStationHelperFactory(nullptr);
}

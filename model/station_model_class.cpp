#include "model/station_model_class.h"

#include "archive/model_factory_registrar.h"

namespace {

const Archive::ModelFactoryRegistrar
    stationModelClassRegistrar(StationModelClass::staticTypeCode(),
                               &Archive::newInstance<StationModelClass>);

} // namespace

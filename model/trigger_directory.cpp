#include "model/trigger_directory.h"

#include "archive/model_factory_registrar.h"

template <> int Archive::ArchiveDirectory<Trigger, 16u>::staticTypeCode()
{
    return 170;
}

namespace {

const Archive::ModelFactoryRegistrar triggerDirectoryRegistrar(
    170, &Archive::newInstance<Archive::ArchiveDirectory<Trigger, 16u>, Archive::ObjectBase>);

} // namespace

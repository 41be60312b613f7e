#include "model/dali_scene_directory.h"

#include "archive/model_factory_registrar.h"

template <> int Archive::ArchiveDirectory<DaliScene, 13u>::staticTypeCode()
{
    return 201;
}

namespace {

const Archive::ModelFactoryRegistrar daliSceneDirectoryRegistrar(
    201, &Archive::newInstance<Archive::ArchiveDirectory<DaliScene, 13u>, Archive::ObjectBase>);

} // namespace

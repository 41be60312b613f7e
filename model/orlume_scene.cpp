#include "model/orlume_scene.h"

#include "archive/model_factory_registrar.h"

namespace {

const Archive::ModelFactoryRegistrar
    orlumeSceneRegistrar(OrlumeScene::staticTypeCode(),
                         &Archive::newInstance<OrlumeScene, Archive::ObjectBase>);

} // namespace

OrlumeScene* OrlumeScene::clone() const
{
    auto* copy = new OrlumeScene(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}

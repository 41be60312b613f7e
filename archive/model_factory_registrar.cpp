#include "archive/model_factory_registrar.h"

#include "archive/model_registry.h"

namespace Archive {

ModelFactoryRegistrar::ModelFactoryRegistrar(int code, Factory factory)
{
    attachModelFactory(code, factory);
}

} // namespace Archive

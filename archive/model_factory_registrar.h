// Attaches a model class's factory to its declared registry code from a static initialiser, in
// the source file that defines the class:
//     static const Archive::ModelFactoryRegistrar registrar(690, &Archive::newInstance<OrlumeScene,
//                                                           Archive::ObjectBase>);
#pragma once

#include "archive/registry.h"

namespace Archive {

class ModelFactoryRegistrar
{
public:
    ModelFactoryRegistrar(int code, Factory factory);
};

} // namespace Archive

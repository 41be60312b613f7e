#include "operations/unique_names.h"

#include "model/programming/static_scene.h"

#include "archive/object_class_walk.h"
#include "zelkor_core/unique_object_name.h"

namespace PendaxOperations {

QString makeUniqueStaticSceneName(const QString& requested)
{
    return Zelkor::makeUniqueObjectName(requested, &StaticScene::getUserName);
}

} // namespace PendaxOperations

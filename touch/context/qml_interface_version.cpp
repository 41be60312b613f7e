#include "touch/context/qml_interface_version.h"

QmlInterfaceVersion projectInterfaceVersion(const Touch::ProjectData&)
{
    return {1, 1};
}

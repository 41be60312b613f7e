// A station's project data as it is handed to the touch engine, with the raw bytes it was
// decoded from (null when it was built from the open project).
#pragma once

#include "touch/base/project_data.h"

#include <QByteArray>

#include <memory>

namespace Touch {

struct ProjectDataPackage
{
    std::unique_ptr<ProjectData> data;
    QByteArray rawBytes;
};

} // namespace Touch

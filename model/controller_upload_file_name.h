// controllerUploadFileName: the hidden name of the temporary file in which a project is
// uploaded to a controller: ".", the controller's serial number (or, without one, its display
// text) made safe as a file name, ".upload." and the suffix.
#pragma once

#include <QString>

#include <cstdint>

QString controllerUploadFileName(std::uint32_t controllerId, const QString& suffix, int dbId = 0);

// The two entries that a save for a controller adds to the project file's archive: the
// controller's filtered frame arrays, each under "framearrays/{uuid}.fa", and the ".migration"
// record that names the controller. The reader of that record is here too.
#pragma once

#include "project/project_save_options.h"

#include <QByteArray>
#include <QUuid>

#include <cstdint>
#include <optional>
#include <set>

class ArchiveProject;
class FileArchive;
class ProgressHandler;

// The ".migration" record: its version and the two 32-bit fields of the save options.
struct MigrationRecord
{
    static constexpr std::uint16_t currentVersion = 1;

    std::uint16_t version = currentVersion;
    // The controller the data was saved for.
    std::int32_t controllerId = -1;
    // The save options' second field, the resource mask (a version 0 record has none: 0).
    std::int32_t resourceMask = 0;
};

// For each frame array of the project, in id order, the controller's build under
// "framearrays/{uuid}.fa": an empty entry when that build is among the unchanged ones, else the
// working folder's "framearrays/{uuid}.ffa" (a build missing on disk is left out). Writes
// nothing unless the project has frame arrays and the controller is of type 1, 2, 3, 7 or 10.
// False only when cancelled (one progress step per frame array).
bool writeControllerFrameArrays(const ArchiveProject& project, FileArchive& archive,
                                std::int32_t controllerId, const std::set<QUuid>& unchanged,
                                ProgressHandler* progress);
// Adds ".migration" (permissions 0644, the current time): "Vorn", version 1, the controller id
// and the options' second field, big-endian. False when the entry could not be written.
bool writeMigrationEntry(FileArchive& archive, const ProjectSaveOptions& options);
// Accepts only the magic "Vorn" with version 0 (controller id only) or 1; anything else, a
// short record included, is invalid (empty).
std::optional<MigrationRecord> readMigrationRecord(const QByteArray& bytes);

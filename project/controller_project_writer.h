// The one writer of a project sent to a controller: "Save Project for Tessaro Control..." and
// the upload helper both call it. It stamps the open project for a save, then writes the data
// file header (when the caller asks for one, with the revision the project holds after the
// stamp) and the body for the caller's save options into an open device. Also the base name the
// upload names a project by.
#pragma once

#include <QString>

class PendaxTessaroProject;
class ProgressHandler;
class QIODevice;
class WorkingFolder;
struct DataFileHeader;
struct ProjectSaveOptions;

// The complete base name of the document's project file; "unnamed" for a document without a
// file yet; empty without a document.
QString projectBaseName(const WorkingFolder* document);

// The header of a copy of the project for a controller: the database's UUID, flag 4, the
// revision the project holds now (the provenance's last key, which the writer takes again after
// its stamp), product kind 2 and the flavour code.
DataFileHeader controllerCopyHeader(int dbId, int flavourCode);

// Stamps the project (PendaxTessaroProject::prepareSave), then writes the header when one is
// given (its revision becomes the provenance's last key, 0 without one) and the body for the
// options. False when stamping or writing fails or the progress is cancelled; errorText (when
// not null) then receives the last reason known, or stays empty.
bool projectWriteForUpload(PendaxTessaroProject& document, const ProjectSaveOptions& options,
                           QIODevice& device, DataFileHeader* header, ProgressHandler* progress,
                           QString* errorText = nullptr);

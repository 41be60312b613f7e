// The project's resource manager: the table of the project's external files (see
// `ResourceManager`) as a transient singleton of the object database, typed array 37 with object
// id 27. It is never streamed; the database clones it whenever it is taken for editing, so an
// edit works on a copy of its own until the transaction commits.
#pragma once

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"
#include "zelkor_core/resource_manager.h"

#include <QDir>
#include <QString>
#include <QUuid>
#include <QtGlobal>

#include <cstdint>

class LegacyStreamedData;

class PendaxProjectResourceManager : public Archive::ObjectBase, public ResourceManager
{
public:
    static constexpr Archive::ObjectId fixedId = 27;

    PendaxProjectResourceManager() = default;
    PendaxProjectResourceManager(const PendaxProjectResourceManager& other) = default;
    PendaxProjectResourceManager& operator=(const PendaxProjectResourceManager& other) = default;
    ~PendaxProjectResourceManager() override;

    // Nothing is streamed: the manager is rebuilt for every opened project.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    // The code of `Archive::ObjectBase`: the manager has no registry entry of its own.
    int typeCode() const override;
    PendaxProjectResourceManager* clone() const override;

    // ---- Resource export and legacy resource migration ----
    // Copies the project's own files of the selected kinds (2, 4, 16, 32, 64, 128; fonts and
    // theme images are never exported) into the folder, made with its parents when missing;
    // exportResources then points each object whose copy succeeded at its copy, copyResources
    // changes no object. A folder that cannot be made ends both at once. They read the current
    // database inside the caller's open transaction.
    void exportResources(std::uint32_t kinds, const QString& folder);
    void copyResources(std::uint32_t kinds, const QString& folder);
    // Archive versions up to 61 kept images and media under numbered names in the folders
    // "layouts" and "media_clips" of the project folder: moves each named file into
    // "resources" under a new key, gives the canvases background elements and the media clips
    // their keys, and removes the `ResourceKeys` table. Later versions change nothing. No file
    // outside the project folder is moved, and no link is followed.
    void upgradeLegacyResources(const QString& projectFolder, int dbId, quint16 archiveVersion,
                                const LegacyStreamedData& legacy) const;
};

template <> inline Archive::ArrayId getArrayIdForType<PendaxProjectResourceManager>()
{
    return 37;
}

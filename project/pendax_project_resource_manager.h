// The project's resource manager: the table of the project's external files (see
// `ResourceManager`) as a transient singleton of the object database, typed array 37 with object
// id 27. It is never streamed; the database clones it whenever it is taken for editing, so an
// edit works on a copy of its own until the transaction commits.
#pragma once

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"
#include "zelkor_core/resource_manager.h"

#include "project/resource_issue.h"

#include <QList>
#include <QString>
#include <QUuid>
#include <QtGlobal>

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

class LegacyStreamedData;
class OutputMask;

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

    // ---- Resource index: which objects use which files ----
    // Rebuilds everything for a project just opened: the folder, its own copies, the index and
    // the use counts.
    void activate(const QString& projectFolder, int dbId);
    // Registers every resource an object uses; collects the issues and conflicting keys anew.
    // Registration never changes an object.
    void indexUsedResources(int dbId);
    // Adds one use per reference to the use counts.
    void countResourceReferences(int dbId);
    // Moves the owned paths to a new project folder; nothing before the first activation or
    // when the folder is the stored one.
    void changeProjectFolder(const QString& folder);

    const QString& projectFolder() const { return m_projectFolder; }
    const std::vector<ResourceIssue>& resourceIssues() const { return m_resourceIssues; }
    const std::set<QUuid>& conflictingKeys() const { return m_conflictingKeys; }

    void indexStationImages(int dbId);
    void indexProjectBackgrounds(int dbId);
    void indexLayoutBackgrounds(int dbId);
    // A listed id without an object is skipped.
    void indexBackgroundElement(std::uint32_t elementId, const QString& displayName, int dbId);
    // Registers an image content record (type 2) under the content-image kind.
    void indexContentImage(const OutputMask& content, std::uint32_t objectId,
                           const std::function<QString(std::uint32_t)>& displayName);

    // ---- Resource repair, export and legacy resource migration ----
    // Gives every object whose resource key is a conflicting key a key of its own (so that its
    // changed file becomes a resource of its own at the next registration); true when any
    // object was re-keyed. Every interface theme is taken for editing. The conflicting-key set
    // stays as it is.
    bool rekeyConflictingResources(int dbId);
    // Drops the keys from the conflicting-key set (the project's copies stay as they are); keys
    // not in the set are ignored.
    void clearConflicts(const QList<QUuid>& keys);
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

private:
    // Registers under the kind; a conflict is recorded as an issue and a conflicting key.
    void registerIndexed(std::uint32_t kind, const QUuid& key, const QString& path,
                         const QString& displayName);

    QString m_projectFolder;
    std::vector<ResourceIssue> m_resourceIssues;
    std::set<QUuid> m_conflictingKeys;
};

// The fresh key a re-keyed object of the resource kind and source path gets: a random uuid.
QUuid newResourceKey(std::uint32_t kind, const QString& sourcePath);

template <> inline Archive::ArrayId getArrayIdForType<PendaxProjectResourceManager>()
{
    return 37;
}

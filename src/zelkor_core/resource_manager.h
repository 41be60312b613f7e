// The table of a project's external files (images, media, fonts, certificates): each is known
// by a uuid, found also by its content hash (so the same content gets the same uuid), located
// first at its origin and later as a copy "{uuid}.suffix" in the project's resource folder, and
// counted per kind of use so that saving copies only resources in use. The project layer derives
// its resource manager object from it and assigns the kind bits. A plain copyable value.
#pragma once

#include "zelkor_core/resource_record.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QUuid>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index/sequenced_index.hpp>
#include <boost/multi_index_container.hpp>
#include <cstdint>
#include <set>
#include <utility>

class FileArchive;
class ProgressHandler;
class QIODevice;

class ResourceManager
{
public:
    enum AddResult { Unreadable = 0, Conflict = 1, Present = 2, Added = 3 };

    // The uuid of a record with the same content, or of a new record for the file. Unreadable
    // files get a record each (they never match one another).
    QUuid addFile(const QString& path);
    // Registers a file under a given uuid, ORing typeMask into an existing record of the same
    // content.
    std::pair<QUuid, AddResult> addResource(std::uint32_t typeMask, const QUuid& uuid,
                                            const QString& path);
    // The uuid of a record with the same content, or the data written into the folder as a new
    // stored resource; a null uuid when the file cannot be written.
    QUuid addData(const QString& folder, const QByteArray& data);
    // Registers, as stored, every file of the folder whose base name is a uuid.
    void loadFolder(const QString& folder);

    // The first record (in hash order) with the file's content; null when none.
    QUuid uuidForFile(const QString& path) const;
    // The uuid is registered and the readable file has the record's content.
    bool matchesFile(const QString& path, const QUuid& uuid) const;
    bool contains(const QUuid& uuid, std::uint32_t kinds) const;
    // Empty for an unregistered uuid.
    QString path(const QUuid& uuid) const;
    // The record of the uuid, or null.
    const ResourceRecord* record(const QUuid& uuid) const;
    int count() const { return static_cast<int>(m_records.size()); }

    // One use more or less of one kind (one bit).
    void addReference(const QUuid& uuid, std::uint32_t kind, bool add);
    bool anyStoredInUse(std::uint32_t kinds) const;
    std::set<QUuid> storedUuids() const;

    // Copies the resources in use of those kinds into the folder; stored records of other kinds
    // are marked for deletion by clear.
    void storeToFolder(const QString& folder, std::uint32_t kinds);
    // Copies a stored resource into a folder; the absolute path of the copy, or empty.
    QString exportResource(const QDir& folder, const QUuid& uuid, const QString& name) const;
    // Moves the stored records that lie in oldFolder to newFolder.
    void relocate(const QString& oldFolder, const QString& newFolder);
    // Moves the files of the stored records that lie in oldFolder into newFolder and points the
    // records there; a record whose file can be neither moved nor copied stays as it was.
    void takeBackStoredFiles(const QString& oldFolder, const QString& newFolder);
    // Writes the selected resources into a project archive below folderInArchive; placeholders
    // get empty entries. A cancel request stops after the current file.
    void addToArchive(FileArchive& archive, QString folderInArchive, std::uint32_t kinds,
                      const std::set<QUuid>& include, const std::set<QUuid>& placeholders,
                      ProgressHandler* progress) const;
    // Deletes the copies marked for deletion and empties the table.
    void clear();
    // Lists every record through the debug message handler.
    void dump() const;

    // MD5 of at most the first 1 MiB, read in 1024-byte chunks, and the decimal size.
    static QByteArray contentHash(QIODevice& device);
    // Empty when the file cannot be opened.
    static QByteArray hashOfFile(const QString& path);
    static QByteArray hashOfData(const QByteArray& data);
    // "{uuid}.suffix" with the full suffix of the record's path (Latin-1 characters only).
    static QString fileName(const ResourceRecord& record);

private:
    struct ByUuid
    {
    };
    struct ByHash
    {
    };
    struct HashLess
    {
        bool operator()(const QByteArray& a, const QByteArray& b) const
        {
            return qstrcmp(a, b) < 0;
        }
    };
    using Table = boost::multi_index_container<
        ResourceRecord,
        boost::multi_index::indexed_by<
            boost::multi_index::sequenced<>,
            boost::multi_index::ordered_unique<
                boost::multi_index::tag<ByUuid>,
                boost::multi_index::member<ResourceRecord, QUuid, &ResourceRecord::uuid>>,
            boost::multi_index::ordered_non_unique<
                boost::multi_index::tag<ByHash>,
                boost::multi_index::member<ResourceRecord, QByteArray, &ResourceRecord::hash>,
                HashLess>>>;

    // The first record with that hash; never one for the empty hash.
    const ResourceRecord* findByHash(const QByteArray& hash) const;
    void insert(ResourceRecord record);
    bool copyIn(Table::iterator record, const QString& folder);

    Table m_records;
};

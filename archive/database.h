// The object database: typed arrays of persisted objects under 32-bit ids, per-thread edit
// transactions that commit with optimistic checks, edit recordings for undo, and change
// delivery to transponders. Databases live in a process-wide table by id; 0 given to a lookup
// means the current default database.
//
// Locks: four recursive locks, always taken in the order edit, file, data, transponder.
// Readers take `dataLock`, editors `editLock`, file operations `fileLock`; the commit holds
// edit, file and data while it applies and transponder while it delivers. A client lock that
// is held while the database is read comes before all four: the receivers of the change
// signals and callbacks run with database locks held and must never wait for such a lock.
//
// The database file layer (open, save, copies, export, autosave saving) is built beside this
// class over its public members: `files` (settings and identity of the files, guarded by
// `fileLock`), the locks, `arrays`/`arrayOrder`, `callbacks`, `setModified`, the signal
// `requestAutoSaveTimer` and `setAutoSaveAction` (what the autosave timers run).
#pragma once

#include "archive/archive_exception.h"
#include "archive/array_definition.h"
#include "archive/change_observer.h"
#include "archive/database_callbacks.h"
#include "archive/database_settings.h"
#include "archive/edit_record.h"
#include "archive/edit_undo_data.h"
#include "archive/object_array.h"
#include "zelkor_core/recursive_lock.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QThreadStorage>
#include <QUuid>

#include <atomic>
#include <climits>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Archive {

// Settings and identity of a database's files: the settings it was created with, its
// identity and where it lives.
struct DatabaseFileState : DatabaseSettings
{
    QUuid uuid;
    QUuid revision;
    QString path;
    QByteArray header;
};

struct DatabaseOpenOptions;

struct ArrayChecksum
{
    ArrayId arrayId;
    std::uint32_t checksum;
};

class Database : public QObject
{
    Q_OBJECT

public:
    ~Database() override;

    // The table of databases.
    static Database& get(int dbId);
    // The id a lookup uses: 0 becomes the current default id.
    static int resolveId(int dbId);
    // The database, or null when the id is not registered (0: the default).
    static Database* find(int dbId);
    static int defaultId();
    static void setDefaultId(int dbId);
    // Registers and initialises a database; dbId -1 chooses the lowest free id from 1 up.
    static int create(const DatabaseSettings& settings, const ArrayDefinition* definitions,
                      int dbId = -1);
    static void destroy(int dbId);
    static bool exists(int dbId);

    // The files of a database (folder or single file; code 5 for every failure to open or
    // read, code 7 for every failure to write; a newer file throws version_exception).
    // Flags of `save`.
    enum SaveFlag : int {
        SaveForce = 1,      // save although nothing changed, and write every array and segment
        SaveNewRevision = 2 // give the database a new random revision first
    };
    // Opens the database at options.path into database dbId (see DatabaseOpenOptions).
    static void open(DatabaseOpenOptions& options, int dbId = 0);
    static void save(int dbId, int flags = 0);
    // binaryMode: 0 keeps the format, 1 binary, other text. singleMode: 0 keeps the layout, 1
    // single file, other folder. `uuid` null: the database's own.
    static void saveAs(const QString& path, std::uint16_t version, int binaryMode, int singleMode,
                       const QUuid* uuid, int dbId = 0);
    // Makes `path` the database's files and `uuid` its own without writing anything: the next
    // save writes every array and segment there, as the files found there may be old or gone.
    static void moveFiles(const QString& path, const QUuid& uuid, int dbId = 0);
    // Writes a copy with a null revision; answers the uuid written.
    static QUuid saveCopy(const QString& path, std::uint16_t version, int binaryMode,
                          int singleMode, const QUuid* uuid, int dbId = 0);
    // Packs a copy into an archive file; false (and no target file) when the target or the
    // archive could not be written. A failing copy raises code 7 and leaves the target alone.
    static bool exportArchive(const QString& path, std::uint16_t version, int binaryMode,
                              int singleMode, int dbId = 0);
    // Writes one array, whole, to <folder>/<name>.<suffix>; code 8 without such an array.
    static bool exportArray(ArrayId arrayId, const QString& folder, int dbId = 0);
    // Seconds since 1970 of the last change of the database file (or of its index file); 0
    // when there is none.
    static std::uint32_t fileModifiedTime(int dbId = 0);

    // Per-database functions by id.
    static QUuid uuid(int dbId);
    static QUuid revision(int dbId);
    static void setUuid(const QUuid& uuid, int dbId);
    static bool isModified(int dbId);
    static void clear(int dbId);
    static void setChangeObserver(ChangeObserver* observer, int dbId);

    int id() const { return m_dbId; }
    bool isInitialised() const { return m_initialised; }
    bool modified() const { return m_modified.load(std::memory_order_acquire); }
    void setModified(bool modified) { m_modified.store(modified, std::memory_order_release); }
    ChangeObserver* changeObserver() const { return m_changeObserver; }

    // The array, or null; `requireArray` throws code 8.
    ObjectArray* array(ArrayId arrayId) const;
    ObjectArray& requireArray(ArrayId arrayId) const;
    // Defines an array that a running project needs only from some point on, with the flags and
    // capacity of an existing one under its own name; nothing changes when the array exists.
    // Code 8 when the model array does not exist, code 6 for an id at or above
    // `reservedArrayIds`. Safe beside readers on other threads.
    void defineArrayLike(ArrayId arrayId, ArrayId modelId, const QString& name);
    // Array ids below this get their place in the table when the database is created, so that
    // the table never moves under readers that look arrays up without a lock.
    static constexpr ArrayId reservedArrayIds = 256;

    // Transactions of the calling thread.
    void beginEdit();
    void commitContext();
    void abortEdit();
    bool isEditing() const;
    bool isCallingTransponders() const;

    // Object operations inside the calling thread's transaction (checks in the order of the
    // access functions; nothing is written when a check fails).
    ObjectSlot findObject(ArrayId arrayId, ObjectId id) const;
    ObjectSlot findCurrentObject(ArrayId arrayId, ObjectId id) const;
    ObjectSlot editObject(ArrayId arrayId, ObjectId id);
    void addObject(ArrayId arrayId, ObjectId& id, ObjectSlot object);
    void removeObject(ArrayId arrayId, const ObjectSlot& object);
    void touchArray(ArrayId arrayId);
    void restoreObject(ArrayId arrayId, ObjectSlot object, std::uint32_t expected);
    void replaceObject(ArrayId arrayId, ObjectId id, std::uint32_t sequence, ObjectSlot object);

    // Edit recordings of the calling thread.
    void startRecordingEdits();
    EditUndoData stopRecordingEdits();
    bool isRecordingEdits() const;
    void recordEdit(ArrayId arrayId, ObjectId id, const ObjectSlot& previous);
    EditUndoData capturePendingEdits() const;

    // Changes made elsewhere (mirroring; nothing in the application calls these).
    void handleRemoteEdit(EditSet& edits, std::uint32_t now);
    void handleRemoteIdChange(bool claim, ArrayId arrayId, ObjectId id);
    void arrayChecksums(std::vector<ArrayChecksum>& out);

    // What the autosave timers run (under `fileLock`); set by the file layer.
    void setAutoSaveAction(std::function<void()> action);
    bool isAutoSaveTimerRunning() const { return m_autoSaveTimer != 0; }
    bool isAutoSaveMaxTimerRunning() const { return m_autoSaveMaxTimer != 0; }

    mutable RecursiveLock dataLock;
    mutable RecursiveLock editLock;
    mutable RecursiveLock fileLock;
    mutable RecursiveLock transponderLock;

    DatabaseFileState files;
    // Indexed by array id; null where no array is defined.
    std::vector<std::unique_ptr<ObjectArray>> arrays;
    // Array ids in definition order.
    std::vector<ArrayId> arrayOrder;
    DatabaseCallbacks callbacks;

signals:
    void requestAutoSaveTimer();

public slots:
    void startAutoSaveTimer();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    using CollectedChanges = std::vector<std::pair<ObjectArray*, ObjectArray::ChangeMap>>;

    Database();
    void init(const DatabaseSettings& settings, const ArrayDefinition* definitions, int dbId);
    void defineArray(const ArrayDefinition& definition);
    void clearContents();

    // The calling thread's open transaction, or null.
    EditSet* pendingEdits() const;
    void refuseWhileDelivering(ArrayId arrayId, ObjectId id) const;
    EditSet& requireEditSet(ArrayId arrayId, ObjectId id) const;
    archive_exception error(int code, ObjectId id = INVALID_OBJECT,
                            ArrayId arrayId = INVALID_OBJECT) const;

    bool applyEdits(EditSet& edits, std::uint32_t now, bool remote);
    bool checkEdits(EditSet& edits, bool remote);
    void releaseClaimedIds(const EditSet& edits, bool restoresToo);
    void applyRecord(const EditKey& key, EditRecord& record, std::uint32_t now, bool remote,
                     bool& savedArrayChanged);
    void clearPendingViews(const EditSet& edits);
    void discardCollectedChanges();
    CollectedChanges takeCollectedChanges();
    void deliver(CollectedChanges& collected, const char* warningFormat);
    void deliverArray(ObjectArray& array, ObjectArray::ChangeMap& changes);
    void stopAutoSaveTimers();

    bool m_initialised = false;
    int m_dbId = -1;
    std::atomic<bool> m_modified{false};
    // Set by moveFiles: the next save writes everything, as a forced one does.
    bool m_wholeSaveDue = false;
    int m_autoSaveTimer = 0;
    int m_autoSaveMaxTimer = 0;
    std::function<void()> m_autoSaveAction;
    ChangeObserver* m_changeObserver = nullptr;
    mutable QThreadStorage<EditSet*> m_pendingEdits;
    mutable QThreadStorage<std::deque<EditUndoData>*> m_recordings;
};

} // namespace Archive

// The table of databases, initialisation, clearing and the autosave timers of
// `Archive::Database`. Transactions and commits are in database_commit.cpp, the pending object
// operations in database_edits.cpp, the edit recordings in database_recording.cpp.
#include "archive/database.h"

#include "archive/recursive_lock_holder.h"
#include "zelkor_core/logging.h"

#include <QTimerEvent>

#include <map>

namespace Archive {

namespace {

// The database table: ordered by id compared as unsigned. It has no lock of its own; it is
// changed only at project open and close, while no other thread uses a database.
struct DatabaseTable
{
    std::map<unsigned, std::unique_ptr<Database>> entries;
    int defaultId = -1;
};

DatabaseTable& table()
{
    static DatabaseTable instance;
    return instance;
}

// Autosave failures are logged under the object database's critical category.
constexpr unsigned autoSaveErrorCategory = 114;

} // namespace

Database::Database() = default;

Database::~Database() = default;

int Database::resolveId(int dbId)
{
    return dbId == 0 ? table().defaultId : dbId;
}

Database* Database::find(int dbId)
{
    auto& entries = table().entries;
    auto found = entries.find(static_cast<unsigned>(resolveId(dbId)));
    return found == entries.end() ? nullptr : found->second.get();
}

Database& Database::get(int dbId)
{
    Database* database = find(dbId);
    if (!database)
        throw archive_exception(ErrorCode::DatabaseNotPresent, archive_exception::none,
                                archive_exception::none, static_cast<unsigned>(resolveId(dbId)));
    return *database;
}

int Database::defaultId()
{
    return table().defaultId;
}

void Database::setDefaultId(int dbId)
{
    if (dbId != -1 && table().entries.count(static_cast<unsigned>(dbId)) == 0)
        throw archive_exception(ErrorCode::DatabaseNotPresent, archive_exception::none,
                                archive_exception::none, static_cast<unsigned>(dbId));
    table().defaultId = dbId;
}

int Database::create(const DatabaseSettings& settings, const ArrayDefinition* definitions, int dbId)
{
    auto& entries = table().entries;
    if (dbId == -1) {
        unsigned candidate = 1;
        while (entries.count(candidate))
            ++candidate;
        dbId = static_cast<int>(candidate);
    } else if (entries.count(static_cast<unsigned>(dbId))) {
        throw archive_exception(ErrorCode::DatabaseAlreadyPresent, archive_exception::none,
                                archive_exception::none, static_cast<unsigned>(dbId));
    }
    std::unique_ptr<Database> database(new Database());
    Database* created = database.get();
    entries.emplace(static_cast<unsigned>(dbId), std::move(database));
    created->init(settings, definitions, dbId);
    if (table().defaultId == -1)
        table().defaultId = dbId;
    return dbId;
}

void Database::destroy(int dbId)
{
    Database& database = get(dbId);
    const int id = database.m_dbId;
    database.arrays.clear();
    database.arrayOrder.clear();
    database.m_initialised = false;
    auto& entries = table().entries;
    auto entry = entries.find(static_cast<unsigned>(id));
    std::unique_ptr<Database> owned = std::move(entry->second);
    entries.erase(entry);
    if (table().defaultId == id)
        table().defaultId = -1;
}

bool Database::exists(int dbId)
{
    return find(dbId) != nullptr;
}

void Database::init(const DatabaseSettings& settings, const ArrayDefinition* definitions, int dbId)
{
    arrays.reserve(reservedArrayIds);
    for (const ArrayDefinition* def = definitions; def && def->arrayId != -1; ++def)
        defineArray(*def);
    m_dbId = dbId;
    static_cast<DatabaseSettings&>(files) = settings;
    // Four times the quiet delay in 32-bit arithmetic (INT_MAX wraps to a negative value).
    const int fourTimes = static_cast<int>(static_cast<std::uint32_t>(settings.autoSaveDelay) * 4u);
    files.autoSaveMaxDelay = std::max(settings.autoSaveMaxDelay, fourTimes);
    connect(this, &Database::requestAutoSaveTimer, this, &Database::startAutoSaveTimer);
    m_initialised = true;
}

void Database::defineArray(const ArrayDefinition& definition)
{
    const auto arrayId = static_cast<ArrayId>(definition.arrayId);
    auto array =
        std::make_unique<ObjectArray>(arrayId, static_cast<std::uint32_t>(definition.capacity));
    array->flags = definition.flags;
    array->name = definition.name;
    array->database = this;
    if (arrays.size() <= arrayId)
        arrays.resize(static_cast<std::size_t>(arrayId) + 1u);
    // A second definition of an id replaces the first and keeps its place in the order.
    const bool replacing = arrays[arrayId] != nullptr;
    arrays[arrayId] = std::move(array);
    if (!replacing)
        arrayOrder.push_back(arrayId);
}

void Database::defineArrayLike(ArrayId arrayId, ArrayId modelId, const QString& name)
{
    RecursiveLockHolder edit(editLock);
    RecursiveLockHolder file(fileLock);
    RecursiveLockHolder data(dataLock);
    if (array(arrayId))
        return;
    if (arrayId >= reservedArrayIds)
        throw error(ErrorCode::UnknownArray, INVALID_OBJECT, arrayId);
    const ObjectArray& model = requireArray(modelId);
    ArrayDefinition definition;
    definition.arrayId = int(arrayId);
    definition.flags = model.flags;
    definition.name = name;
    definition.capacity = int(model.idLimit());
    defineArray(definition);
}

ObjectArray* Database::array(ArrayId arrayId) const
{
    return arrayId < arrays.size() ? arrays[arrayId].get() : nullptr;
}

ObjectArray& Database::requireArray(ArrayId arrayId) const
{
    ObjectArray* found = array(arrayId);
    if (!found)
        throw error(ErrorCode::ArrayNotPresent, INVALID_OBJECT, arrayId);
    return *found;
}

archive_exception Database::error(int code, ObjectId id, ArrayId arrayId) const
{
    return archive_exception(code, id, arrayId, static_cast<std::uint32_t>(m_dbId));
}

QUuid Database::uuid(int dbId)
{
    return get(dbId).files.uuid;
}

QUuid Database::revision(int dbId)
{
    return get(dbId).files.revision;
}

void Database::setUuid(const QUuid& uuid, int dbId)
{
    Database& database = get(dbId);
    RecursiveLockHolder file(database.fileLock);
    database.files.uuid = uuid;
    database.setModified(true);
    emit database.requestAutoSaveTimer();
}

bool Database::isModified(int dbId)
{
    return get(dbId).modified();
}

void Database::clear(int dbId)
{
    get(dbId).clearContents();
}

void Database::clearContents()
{
    RecursiveLockHolder edit(editLock);
    RecursiveLockHolder file(fileLock);
    RecursiveLockHolder data(dataLock);
    RecursiveLockHolder transponder(transponderLock);
    files.path = QString();
    files.uuid = QUuid();
    for (ArrayId arrayId : arrayOrder)
        arrays[arrayId]->clear();
    m_wholeSaveDue = false;
    setModified(false);
}

void Database::setChangeObserver(ChangeObserver* observer, int dbId)
{
    Database& database = get(dbId);
    RecursiveLockHolder file(database.fileLock);
    database.m_changeObserver = observer;
}

void Database::setAutoSaveAction(std::function<void()> action)
{
    RecursiveLockHolder file(fileLock);
    m_autoSaveAction = std::move(action);
}

void Database::startAutoSaveTimer()
{
    if (files.autoSaveDelay == INT_MAX)
        return;
    if (m_autoSaveTimer != 0)
        killTimer(m_autoSaveTimer);
    m_autoSaveTimer = startTimer(files.autoSaveDelay, Qt::CoarseTimer);
    if (m_autoSaveMaxTimer == 0 && files.autoSaveMaxDelay != INT_MAX)
        m_autoSaveMaxTimer = startTimer(files.autoSaveMaxDelay, Qt::CoarseTimer);
}

void Database::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_autoSaveTimer && event->timerId() != m_autoSaveMaxTimer) {
        QObject::timerEvent(event);
        return;
    }
    {
        RecursiveLockHolder file(fileLock);
        try {
            if (m_autoSaveAction)
                m_autoSaveAction();
        } catch (const std::runtime_error&) {
            logText(autoSaveErrorCategory, "Error autosaving database\n");
        }
    }
    stopAutoSaveTimers();
}

void Database::stopAutoSaveTimers()
{
    if (m_autoSaveTimer != 0)
        killTimer(m_autoSaveTimer);
    if (m_autoSaveMaxTimer != 0)
        killTimer(m_autoSaveMaxTimer);
    m_autoSaveTimer = 0;
    m_autoSaveMaxTimer = 0;
}

} // namespace Archive

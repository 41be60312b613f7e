#include "editor/element_lookup_cache.h"

#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/fixture_model.h"

#include "archive/archive_exception.h"
#include "archive/array_transponder.h"
#include "archive/database.h"

namespace {

// Ids at or past this are read directly rather than widening the table.
constexpr std::uint32_t cachedIdLimit = 1u << 20;

} // namespace

ElementLookupCache::ElementLookupCache() : m_stale(std::make_shared<std::atomic<bool>>(false)) {}

ElementLookupCache::~ElementLookupCache() = default;

void ElementLookupCache::watch()
{
    drop();
    const int databaseId = Archive::Database::defaultId();
    Archive::Database* database = Archive::Database::find(databaseId);
    if (database && database == m_database && databaseId == m_databaseId)
        return;
    forget();
    // A project reloaded from a change delivery is watched from its next reload on: the
    // transponder lists can not take members while they deliver.
    if (!database || database->isCallingTransponders())
        return;
    try {
        for (const Archive::ArrayId array :
             {getArrayIdForType<Fixture>(), getArrayIdForType<FixtureElement>(),
              getArrayIdForType<FixtureModel>()}) {
            auto transponder = std::make_unique<Archive::ArrayTransponder>(array, databaseId);
            // The flag outlives the cache should a commit on another thread still deliver.
            transponder->callback = [stale = m_stale](const Archive::ArrayChangeSignal&) {
                stale->store(true, std::memory_order_release);
            };
            m_transponders.push_back(std::move(transponder));
        }
    } catch (const Archive::archive_exception&) {
        m_transponders.clear();
        return;
    }
    m_database = database;
    m_databaseId = databaseId;
    m_stale->store(false, std::memory_order_release);
}

void ElementLookupCache::forget()
{
    drop();
    // A transponder leaves its list under the list's lock, which a delivery on this thread
    // holds: while one runs, the transponders wait for the next call outside a delivery.
    const bool delivering = m_database && Archive::Database::find(m_databaseId) == m_database &&
                            m_database->isCallingTransponders();
    for (auto& transponder : m_transponders)
        m_retired.push_back(std::move(transponder));
    m_transponders.clear();
    if (!delivering)
        m_retired.clear();
    m_database = nullptr;
    m_databaseId = -1;
}

void ElementLookupCache::drop()
{
    m_loaded.clear();
    m_filler.cachedFixtureId = -1;
}

bool ElementLookupCache::serves() const
{
    // Pending edits of the calling thread, and a delivery that may reach other observers before
    // this cache's own, ask for the database's current answer.
    return m_database && Archive::Database::defaultId() == m_databaseId &&
           Archive::Database::find(m_databaseId) == m_database &&
           !m_database->isCallingTransponders() && !m_database->isEditing();
}

const FixtureElementLookup& ElementLookupCache::load(std::uint32_t elementId, bool served)
{
    if (elementId >= cachedIdLimit || !served) {
        // Nothing read before is trusted: the fixture and model are read again as well.
        m_direct.cachedFixtureId = -1;
        m_direct.load(elementId);
        return m_direct;
    }
    if (m_stale->load(std::memory_order_acquire) &&
        m_stale->exchange(false, std::memory_order_acq_rel))
        drop();
    if (elementId >= m_loaded.size())
        m_loaded.resize(std::size_t(elementId) + 1);
    std::unique_ptr<FixtureElementLookup>& entry = m_loaded[elementId];
    if (!entry) {
        // Neighbouring elements mostly share their fixture: the filler reads it once for them.
        m_filler.load(elementId);
        entry = std::make_unique<FixtureElementLookup>(m_filler.databaseId);
        entry->element = m_filler.element;
        entry->fixture = m_filler.fixture;
        entry->model = m_filler.model;
        entry->cachedFixtureId = m_filler.cachedFixtureId;
    }
    return *entry;
}

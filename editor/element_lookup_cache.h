// The fixture element, fixture and model of each element the editor's walks meet, loaded once
// for the life of the editor's project: an edit or query over thousands of selected elements
// would otherwise look every element up in the database again. A committed change of the
// fixtures, their elements or the fixture models drops everything loaded. While the calling
// thread has pending edits, while a commit's changes are being delivered, before `watch` and for
// another database than the watched one, each load reads the database as
// FixtureElementLookup::load does.
#pragma once

#include "project/fixture_element_lookup.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace Archive {
class ArrayTransponder;
class Database;
} // namespace Archive

class ElementLookupCache
{
public:
    ElementLookupCache();
    ~ElementLookupCache();

    ElementLookupCache(const ElementLookupCache&) = delete;
    ElementLookupCache& operator=(const ElementLookupCache&) = delete;

    // Forgets what was loaded and watches the default database from now on (a watched database
    // stays watched); without a default database holding the three arrays, and when first asked
    // during a change delivery, nothing is watched.
    void watch();
    // Forgets what was loaded and stops watching.
    void forget();

    // The loads of one walk over elements: whether the cache can serve them is settled once, when
    // the walk starts. Each answer is the committed element with its fixture and model as the
    // calling thread sees them, valid until the next load.
    class Walk
    {
    public:
        explicit Walk(ElementLookupCache& cache) : m_cache(cache), m_served(cache.serves()) {}
        const FixtureElementLookup& load(std::uint32_t elementId)
        {
            return m_cache.load(elementId, m_served);
        }

    private:
        ElementLookupCache& m_cache;
        bool m_served;
    };

private:
    bool serves() const;
    const FixtureElementLookup& load(std::uint32_t elementId, bool served);
    void drop();

    Archive::Database* m_database = nullptr;
    int m_databaseId = -1;
    std::vector<std::unique_ptr<Archive::ArrayTransponder>> m_transponders;
    // Transponders let go during a delivery, destroyed at the next chance.
    std::vector<std::unique_ptr<Archive::ArrayTransponder>> m_retired;
    // Set on the committing thread by a change of a watched array.
    std::shared_ptr<std::atomic<bool>> m_stale;
    std::vector<std::unique_ptr<FixtureElementLookup>> m_loaded;
    // Reads the entries missing from the table; its fixture is trusted until the table is dropped.
    FixtureElementLookup m_filler;
    // Reads every element while the cache can not serve.
    FixtureElementLookup m_direct;
};

// A cache of display names and handles of the objects of one typed array, in row order, for
// item models that must paint and sort without touching the object database. Rows are found by
// object id in logarithmic time and by position in constant time; each change of the rows is
// announced through the cache's signal object, which the owning model turns into its own
// signals. The tag model keeps its tag sets and its tags in two of them.
#pragma once

#include "archive/array_change.h"
#include "archive/const_object_ptr.h"

#include "zelkor_core/containers/bitvector.h"
#include "zelkor_core/models/model_helpers.h"

#include <QObject>
#include <QString>

#include <boost/multi_index/global_fun.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index/random_access_index.hpp>
#include <boost/multi_index_container.hpp>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace Archive {

// The notifications of one cache; rows are cache positions.
class ObjectCacheSignals : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void dataChanged(int firstRow, int lastRow);
    void rowsAboutToBeInserted(int firstRow, int lastRow);
    void rowsAboutToBeRemoved(int firstRow, int lastRow);
    void rowsInserted(int firstRow, int lastRow);
    void rowsRemoved(int firstRow, int lastRow);
    void cacheAboutToBeReset();
    void cacheReset();
};

// What the entries of every cache share, so that an item model can keep any entry behind its
// indexes and find its kind again.
class ObjectCacheEntryBase
{
public:
    virtual ~ObjectCacheEntryBase() = default;
};

// The cached display name and handle of one object.
template <class T> class ObjectCacheEntry : public ObjectCacheEntryBase
{
public:
    ObjectCacheEntry(QString name, ConstObjectPtr<T> object)
        : name(std::move(name)), object(std::move(object))
    {
    }

    ObjectId id() const { return object.id(); }

    QString name;
    ConstObjectPtr<T> object;
};

// An entry with a value that tells the owner's kinds of entries apart.
template <class T, class K> class TaggedCacheEntry : public ObjectCacheEntry<T>
{
public:
    TaggedCacheEntry(QString name, ConstObjectPtr<T> object, K tag)
        : ObjectCacheEntry<T>(std::move(name), std::move(object)), tag(std::move(tag))
    {
    }

    K tag;
};

template <class T, class Entry> class ObjectCache
{
public:
    using EntryPtr = std::unique_ptr<Entry>;
    using Entries = std::vector<EntryPtr>;

    ObjectCache() = default;
    ObjectCache(const ObjectCache&) = delete;
    ObjectCache& operator=(const ObjectCache&) = delete;

    ObjectCacheSignals& notifier() { return m_signals; }

    int size() const { return static_cast<int>(m_entries.size()); }
    // Null outside the rows.
    Entry* at(int row) const
    {
        if (row < 0 || row >= size())
            return nullptr;
        return m_entries.template get<0>()[static_cast<std::size_t>(row)].get();
    }
    // -1 when the id has no entry.
    int rowOf(ObjectId id) const
    {
        const auto& byId = m_entries.template get<1>();
        const auto found = byId.find(id);
        if (found == byId.end())
            return -1;
        return static_cast<int>(m_entries.template project<0>(found) -
                                m_entries.template get<0>().begin());
    }
    Entry* find(ObjectId id) const
    {
        const auto& byId = m_entries.template get<1>();
        const auto found = byId.find(id);
        return found == byId.end() ? nullptr : found->get();
    }

    // Appends in list order with one announcement; entries whose id is cached already, or that
    // carry no object, are dropped beforehand.
    void append(Entries entries)
    {
        Entries kept;
        for (EntryPtr& entry : entries) {
            if (!entry || entry->id() == INVALID_OBJECT || find(entry->id()))
                continue;
            const bool repeated = std::any_of(kept.begin(), kept.end(), [&](const EntryPtr& other) {
                return other->id() == entry->id();
            });
            if (!repeated)
                kept.push_back(std::move(entry));
        }
        if (kept.empty())
            return;
        const int first = size();
        const int last = first + static_cast<int>(kept.size()) - 1;
        emit m_signals.rowsAboutToBeInserted(first, last);
        for (EntryPtr& entry : kept)
            m_entries.template get<0>().push_back(std::move(entry));
        emit m_signals.rowsInserted(first, last);
    }

    void removeRows(int first, int last)
    {
        if (first < 0 || first > last || last >= size())
            return;
        emit m_signals.rowsAboutToBeRemoved(first, last);
        auto& rows = m_entries.template get<0>();
        rows.erase(rows.begin() + first, rows.begin() + last + 1);
        emit m_signals.rowsRemoved(first, last);
    }
    // One removal per run of set rows, lowest run first.
    void removeRows(const bitvector& rows)
    {
        Zelkor::removeModelRows(rows, [this](unsigned first, unsigned last) {
            removeRows(static_cast<int>(first), static_cast<int>(last));
        });
    }

    // Takes over the new name and handle of the cached object; nothing when it has no entry.
    void update(const ConstObjectPtr<T>& handle, const QString& name, bool notify)
    {
        const int row = rowOf(handle.id());
        if (row < 0)
            return;
        Entry* entry = at(row);
        entry->name = name;
        entry->object = handle;
        if (notify)
            emit m_signals.dataChanged(row, row);
    }

    void clear()
    {
        emit m_signals.cacheAboutToBeReset();
        m_entries.clear();
        emit m_signals.cacheReset();
    }

    // Applies one batch: the removals, then the changes (each announced when notifies(previous,
    // current) says so, or always without a test), then one append of the additions.
    template <class NameOf, class MakeEntry, class Notifies>
    void applyArrayChange(const ArrayChange<T>& change, const NameOf& nameOf,
                          const MakeEntry& makeEntry, const Notifies& notifies)
    {
        bitvector removed(m_entries.size());
        for (const ConstObjectPtr<T>& object : change.removed) {
            const int row = rowOf(object.id());
            if (row >= 0)
                removed.set(static_cast<std::size_t>(row));
        }
        removeRows(removed);
        for (const auto& [previous, current] : change.changed)
            update(current, nameOf(static_cast<unsigned>(current.id())),
                   notifies(previous, current));
        Entries added;
        for (const ConstObjectPtr<T>& object : change.added)
            added.push_back(makeEntry(nameOf(static_cast<unsigned>(object.id())), object));
        append(std::move(added));
    }

private:
    static ObjectId idOf(const EntryPtr& entry) { return entry->id(); }

    using Table = boost::multi_index_container<
        EntryPtr, boost::multi_index::indexed_by<
                      boost::multi_index::random_access<>,
                      boost::multi_index::ordered_unique<boost::multi_index::global_fun<
                          const EntryPtr&, ObjectId, &ObjectCache::idOf>>>>;

    Table m_entries;
    ObjectCacheSignals m_signals;
};

} // namespace Archive

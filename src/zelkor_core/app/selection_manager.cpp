#include "zelkor_core/app/selection_manager.h"

#include "zelkor_core/containers/set_bit_walk.h"

#include <QtGlobal>

#include <algorithm>

namespace {

const bitvector& emptySelection()
{
    static const bitvector empty;
    return empty;
}

// Drops the ids present in both sets from both (they cancel out) and entries left without ids.
void cancelOut(IdChangeSet::Map& deselected, IdChangeSet::Map& selected)
{
    for (auto d = deselected.begin(); d != deselected.end();) {
        auto s = selected.find(d->first);
        if (s == selected.end()) {
            ++d;
            continue;
        }
        const std::size_t size = std::max(d->second.size(), s->second.size());
        d->second.resize(size);
        s->second.resize(size);
        const bitvector both = d->second & s->second;
        d->second -= both;
        s->second -= both;
        if (s->second.none())
            selected.erase(s);
        if (d->second.none())
            d = deselected.erase(d);
        else
            ++d;
    }
}

// The pending ids of one array that a many-id request adds to: looked up once, sized to the
// capacity while ids go in, and left at the size that growing it id by id gives (the reported
// sets keep their sizes). No entry is made unless an id goes in.
class PendingIds
{
public:
    PendingIds(IdChangeSet::Map& pending, Archive::ArrayId arrayId, std::size_t capacity)
        : m_pending(pending), m_arrayId(arrayId), m_capacity(capacity)
    {
    }

    void add(std::size_t id)
    {
        if (!m_ids) {
            m_ids = &m_pending[m_arrayId];
            m_keptSize = m_ids->size();
            if (m_keptSize < m_capacity)
                m_ids->resize(m_capacity);
        }
        m_ids->set(id);
        m_last = id;
    }

    void finish()
    {
        if (m_ids)
            m_ids->resize(std::max(m_keptSize, m_last + 1));
    }

private:
    IdChangeSet::Map& m_pending;
    Archive::ArrayId m_arrayId;
    std::size_t m_capacity;
    bitvector* m_ids = nullptr;
    std::size_t m_keptSize = 0;
    std::size_t m_last = 0;
};

} // namespace

SelectionManager::SelectionManager(const ArrayCapacities& arrays, QObject* parent) : QObject(parent)
{
    qRegisterMetaType<IdChangeSet>();
    for (const auto& [arrayId, capacity] : arrays)
        m_selection[arrayId] = bitvector(capacity);
}

const bitvector& SelectionManager::selection(Archive::ArrayId arrayId) const
{
    auto found = m_selection.find(arrayId);
    return found == m_selection.end() ? emptySelection() : found->second;
}

bool SelectionManager::isSelected(Archive::ArrayId arrayId, Archive::ObjectId objectId) const
{
    const bitvector& bits = selection(arrayId);
    if (bits.size() == 0)
        return false;
    if (objectId == Archive::INVALID_OBJECT)
        return bits.any();
    return Zelkor::testBit(bits, objectId);
}

bool SelectionManager::accepts(Archive::ArrayId arrayId, Archive::ObjectId objectId) const
{
    auto found = m_selection.find(arrayId);
    return found != m_selection.end() && objectId < found->second.size();
}

bool SelectionManager::selected(Archive::ArrayId arrayId, std::size_t objectId) const
{
    return Zelkor::testBit(selection(arrayId), objectId);
}

void SelectionManager::select(Archive::ArrayId arrayId, Archive::ObjectId objectId, int flags)
{
    if (arrayId == Archive::INVALID_OBJECT || objectId == Archive::INVALID_OBJECT ||
        !accepts(arrayId, objectId))
        return;
    const bitvector& current = m_selection[arrayId];
    if (flags == ClearAndSelect && current.count() == 1 && current.test(objectId))
        return;
    if (flags & Clear)
        clearArray(arrayId);
    if (flags & Select) {
        if (!selected(arrayId, objectId))
            markSelected(arrayId, objectId);
    } else if ((flags & Deselect) && selected(arrayId, objectId)) {
        markDeselected(arrayId, objectId);
    }
    report();
}

void SelectionManager::select(Archive::ArrayId arrayId, const bitvector& ids, int flags)
{
    if (arrayId == Archive::INVALID_OBJECT || ids.size() == 0 || !m_selection.count(arrayId))
        return;
    if (flags & Clear) {
        clearArray(arrayId);
        if (ids.none()) {
            report();
            return;
        }
    }
    bitvector& selection = m_selection[arrayId];
    const std::size_t capacity = selection.size();
    PendingIds newlySelected(m_pendingSelected, arrayId, capacity);
    PendingIds newlyDeselected(m_pendingDeselected, arrayId, capacity);
    Zelkor::visitSetBits(ids, [&](std::size_t id) {
        if (id >= capacity)
            return;
        const bool isSet = selection.test(id);
        if ((flags & Select) && !isSet) {
            selection.set(id);
            newlySelected.add(id);
        } else if ((flags & Deselect) && isSet) {
            selection.reset(id);
            newlyDeselected.add(id);
        }
    });
    newlySelected.finish();
    newlyDeselected.finish();
    report();
}

void SelectionManager::clearSelection(Archive::ArrayId arrayId)
{
    if (arrayId == Archive::INVALID_OBJECT) {
        for (auto& entry : m_selection)
            clearArray(entry.first);
    } else {
        clearArray(arrayId);
    }
    report();
}

void SelectionManager::lock()
{
    if (++m_lockCount == 1)
        beginChangesHook();
}

void SelectionManager::unlock()
{
    if (m_lockCount == 0) {
        qWarning("Unbalanced locking of selection manager");
        return;
    }
    if (--m_lockCount == 0) {
        endChangesHook();
        report();
    }
}

void SelectionManager::beginChangesHook() {}

void SelectionManager::endChangesHook() {}

void SelectionManager::aboutToEmitChanges(const IdChangeSet&, const IdChangeSet&) {}

void SelectionManager::markSelected(Archive::ArrayId arrayId, std::size_t objectId)
{
    m_selection[arrayId].set(objectId);
    Zelkor::setBit(m_pendingSelected[arrayId], objectId, true);
}

void SelectionManager::markDeselected(Archive::ArrayId arrayId, std::size_t objectId)
{
    m_selection[arrayId].reset(objectId);
    Zelkor::setBit(m_pendingDeselected[arrayId], objectId, true);
}

void SelectionManager::clearArray(Archive::ArrayId arrayId)
{
    auto found = m_selection.find(arrayId);
    // Nothing to report for an array without selected ids.
    if (found == m_selection.end() || found->second.none())
        return;
    bitvector& pending = m_pendingDeselected[arrayId];
    if (pending.size() < found->second.size())
        pending.resize(found->second.size());
    bitvector cleared = found->second;
    cleared.resize(pending.size());
    pending |= cleared;
    found->second.reset();
}

void SelectionManager::report()
{
    if (m_lockCount != 0 || (m_pendingSelected.empty() && m_pendingDeselected.empty()))
        return;
    IdChangeSet::Map deselected = std::exchange(m_pendingDeselected, {});
    IdChangeSet::Map selected = std::exchange(m_pendingSelected, {});
    cancelOut(deselected, selected);
    const IdChangeSet deselectedSet(std::move(deselected));
    const IdChangeSet selectedSet(std::move(selected));
    aboutToEmitChanges(deselectedSet, selectedSet);
    if (!deselectedSet.isEmpty() || !selectedSet.isEmpty())
        emit selectionChanged(deselectedSet, selectedSet);
}

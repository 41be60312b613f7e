// The user interface's selection, held once by object id for each selectable typed array,
// independent of any view. Changes are gathered per batch and reported as one
// selectionChanged(deselected, selected). The application subclasses it with its own rules.
// Arrays and their capacities are fixed at construction; requests for other arrays and for ids
// at or beyond an array's capacity are ignored.
#pragma once

#include "zelkor_core/app/id_change_set.h"

#include <QObject>
#include <cstddef>
#include <utility>
#include <vector>

class SelectionManager : public QObject
{
    Q_OBJECT
public:
    enum SelectionFlag { Select = 1, Deselect = 2, Clear = 4, ClearAndSelect = Select | Clear };

    using ArrayCapacities = std::vector<std::pair<Archive::ArrayId, std::size_t>>;

    // One selection entry per listed array, sized to its capacity (a later pair for the same
    // array replaces an earlier one).
    explicit SelectionManager(const ArrayCapacities& arrays, QObject* parent = nullptr);

    // The array's selection; an empty set for an array without an entry.
    const bitvector& selection(Archive::ArrayId arrayId) const;
    // With Archive::INVALID_OBJECT: whether any id of the array is selected.
    bool isSelected(Archive::ArrayId arrayId, Archive::ObjectId objectId) const;
    void select(Archive::ArrayId arrayId, Archive::ObjectId objectId, int flags);
    // Select and Deselect together toggle each id.
    void select(Archive::ArrayId arrayId, const bitvector& ids, int flags);
    // With Archive::INVALID_OBJECT: every array.
    void clearSelection(Archive::ArrayId arrayId);

    // Open and close a batch; changes inside it are reported once, at the last unlock.
    void lock();
    void unlock();

signals:
    void selectionChanged(IdChangeSet deselected, IdChangeSet selected);

protected:
    // Called when the first lock opens a batch.
    virtual void beginChangesHook();
    // Called when the last unlock closes a batch, before the changes are reported.
    virtual void endChangesHook();
    // Called with the final change sets just before the signal, also when both are empty.
    virtual void aboutToEmitChanges(const IdChangeSet& deselected, const IdChangeSet& selected);

private:
    bool accepts(Archive::ArrayId arrayId, Archive::ObjectId objectId) const;
    bool selected(Archive::ArrayId arrayId, std::size_t objectId) const;
    void markSelected(Archive::ArrayId arrayId, std::size_t objectId);
    void markDeselected(Archive::ArrayId arrayId, std::size_t objectId);
    void clearArray(Archive::ArrayId arrayId);
    void report();

    IdChangeSet::Map m_selection;
    IdChangeSet::Map m_pendingSelected;
    IdChangeSet::Map m_pendingDeselected;
    int m_lockCount = 0;
};

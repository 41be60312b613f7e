// The ids a picker offers and the ones the user chose, in the user's order: scene, tag and
// other object pickers keep their choice here and follow it through the three signals. No id is
// chosen twice. Main thread only.
#pragma once

#include <QObject>

#include <vector>

class OrderedSubsetOfObjectIds : public QObject
{
    Q_OBJECT

public:
    using Ids = std::vector<unsigned int>;

    explicit OrderedSubsetOfObjectIds(QObject* parent = nullptr);

    // The ids that may be chosen, in the caller's order.
    const Ids& available() const { return m_available; }
    // The chosen ids, in the user's order.
    const Ids& subset() const { return m_subset; }

    // Takes both lists (an id repeated in either is kept once, at its first place); reset().
    void setIds(const Ids& available, const Ids& subset);
    // Empties both lists; reset().
    void clear();
    // Included: appended when available and not yet chosen. Excluded: every occurrence removed.
    // subsetChanged() only when the subset changed.
    void setInSubset(unsigned int id, bool included);
    bool isInSubset(unsigned int id) const;
    // The id's position in the subset; -1 when it is not chosen.
    int indexInSubset(unsigned int id) const;
    // Moves a chosen id to a gap of the list as it is before the move (0 before the first id,
    // the subset's size after the last), as a drop in a list view does; a gap beyond the end
    // counts as the end. subsetOrderChanged() whenever the id is chosen, even when its place
    // stays; nothing for an id that is not chosen.
    void moveInSubset(unsigned int id, int target);

signals:
    void reset();
    void subsetChanged();
    void subsetOrderChanged();

private:
    Ids m_available;
    Ids m_subset;
};

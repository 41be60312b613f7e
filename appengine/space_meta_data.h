// The display data of every space of the open project that lists and views ask for on every
// paint: its colour, the colours of its ancestors (root first), its depth in the space tree, its
// place in the tree's display order and whether it has dependent sub-spaces. One object belongs
// to the application engine (member 22): filled at project activation, kept current from the
// committed changes of the space array, emptied at deactivation. Main thread only.
#pragma once

#include <QColor>
#include <QObject>

#include <cstdint>
#include <map>
#include <vector>

class Space;

namespace Archive {
template <class T> class ArrayChange;
}

class SpaceMetaData : public QObject
{
    Q_OBJECT
public:
    SpaceMetaData();
    ~SpaceMetaData() override;

    void activateProject();
    // Erases every record; no signal.
    void deactivateProject();
    void onSpacesChanged(const Archive::ArrayChange<Space>& changes);
    // The display colours follow the palette: the engine calls this on every theme change.
    void refreshAncestorColours();
    // Sort position, depth and dependent sub-spaces of every space of the tree.
    void rebuildOrder();

    // The display colour; invalid for a space without a record.
    QColor colour(std::uint32_t spaceId) const;
    // One display colour per ancestor, root first and parent last; empty without a record.
    const std::vector<QColor>& ancestorColours(std::uint32_t spaceId) const;
    // Spaces from this one up to the root, itself included; 0 without a record.
    std::uint32_t depth(std::uint32_t spaceId) const;
    // The display-order position; 30 (after every space) without a record.
    std::uint32_t orderKey(std::uint32_t spaceId) const;
    bool hasDependentSubSpaces(std::uint32_t spaceId) const;

signals:
    void coloursChanged();
    void orderChanged();

private:
    struct Record
    {
        QColor colour;
        std::vector<QColor> ancestorColours;
        std::uint32_t sortPosition = 0;
        std::uint32_t depth = 0;
        int dependentDescendants = 0;
    };

    const Record* find(std::uint32_t spaceId) const;
    void storeColour(const Space& space);
    void computeAncestorColours(std::uint32_t spaceId, Record& record) const;

    std::map<std::uint32_t, Record> m_records;
};

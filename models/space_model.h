// The project's spaces (typed array 45) as a flat list: one row per space under its display
// name, with a round colour icon and the space's display data (order, colours, user number,
// hover). Renaming pushes an undo command. The engine's member 24: filled at activation, emptied
// at deactivation and fed every change of the space array; its icons are drawn on first request
// and redrawn after a theme change or a new space colour.
#pragma once

#include "zelkor_core/app/archive_object_model.h"

#include <QIcon>

#include <map>

class ItemUnderMouse;
class Space;
class SpaceMetaData;
class TovikAppEngine;
namespace Archive {
template <class T> class ArrayChange;
}

class SpaceModel : public ArchiveObjectModel
{
    Q_OBJECT
public:
    enum Roles {
        SpaceOrderIndexRole = 258,
        SpaceColoursRole = 259,
        SpaceColourRole = 260,
        SpaceOrderRole = 261,
        UserNumberRole = 262,
        UnderMouseRole = 263
    };

    explicit SpaceModel(TovikAppEngine& engine);

    void reload();
    void clear();
    void onSpaceArrayChanged(const Archive::ArrayChangeSignal& signal,
                             const Archive::ArrayChange<Space>& change);
    // Forgets every drawn icon without a signal; the next request draws them anew.
    void clearIconCache();
    // One dataChanged over all rows with the single role 260; nothing when empty.
    void emitSpaceColoursChanged();
    // The same with the role 263.
    void emitHoverChanged();

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    static QString nameOf(unsigned spaceId);
    // Whether an icon of the space is cached (for tests of the cache rules).
    bool hasCachedIcon(unsigned spaceId) const { return m_icons.count(spaceId) != 0; }

private:
    void connectEngine();
    QIcon iconOf(unsigned spaceId) const;

    TovikAppEngine& m_engine;
    SpaceMetaData* m_spaces = nullptr;
    ItemUnderMouse* m_hover = nullptr;
    mutable std::map<unsigned, QIcon> m_icons;
};

// The project's touch stations (typed array 50) as a flat list: one row per station under its
// display text, with its space's colour and order, its user number and whether it is under the
// mouse. Renaming pushes an undo command. The engine's member 64: filled at activation, emptied
// at deactivation and fed every change of the station array.
#pragma once

#include "zelkor_core/app/archive_object_model.h"

class ItemUnderMouse;
class SpaceMetaData;
class TovikAppEngine;

namespace TovikItemModels {

class Stations : public ArchiveObjectModel
{
public:
    enum Roles {
        SpaceOrderIndexRole = 258,
        SpaceColoursRole = 259,
        SpaceColourRole = 260,
        SpaceOrderRole = 261,
        UserNumberRole = 262,
        UnderMouseRole = 263
    };

    explicit Stations(TovikAppEngine& engine);

    void reload();
    void clear();
    void onStationArrayChanged(const Archive::ArrayChangeSignal& change);
    // One dataChanged over all rows with the single role 260, 261 or 263; nothing when empty.
    void emitSpaceColoursChanged();
    void emitOrderChanged();
    void emitHoverChanged();

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    static QString nameOf(unsigned stationId);

private:
    void connectEngine();

    TovikAppEngine& m_engine;
    SpaceMetaData* m_spaces = nullptr;
    ItemUnderMouse* m_hover = nullptr;
};

} // namespace TovikItemModels

// The project's fixtures (typed array 2) as a flat list for the browser, the property panels and
// the pickers: one row per fixture named "number: name", with the display data of the fixture's
// space (order, colours), whether the pointer hovers it and, for a fixture with no instance on
// the plan, a line that says so. Renaming pushes an undo command; the
// committed rename comes back as an array change. The engine's member 53: filled at activation,
// emptied at deactivation and fed every change of the fixture array.
#pragma once

#include "models/colour_list_metatype.h"

#include "zelkor_core/app/archive_object_model.h"

class ItemUnderMouse;
class SpaceMetaData;
class TovikAppEngine;

namespace TovikItemModels {

class Fixtures : public ArchiveObjectModel
{
public:
    enum Roles {
        SpaceOrderIndexRole = 258,
        SpaceColoursRole = 259,
        SpaceColourRole = 260,
        SpaceOrderRole = 261,
        UserNumberRole = 262,
        UnderMouseRole = 263,
        // "Not on the plan" for a fixture without instances (a patched fixture made from the
        // Patch tab, or one whose instances were deleted); empty for a placed one.
        PlacementRole = 264
    };

    explicit Fixtures(TovikAppEngine& engine, QObject* parent = nullptr);

    // One row per committed fixture, in ascending id.
    void reload();
    void clear();
    void onFixtureArrayChanged(const Archive::ArrayChangeSignal& change);

    // One dataChanged over all rows with the single role 260, 261 or 263.
    void emitSpaceColoursChanged();
    // After a change of the fixture instances: the space colours and the placement line.
    void emitInstancesChanged();
    void emitOrderChanged();
    void emitHoverChanged();

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // "number: name" of the fixture; empty for an id that names no fixture.
    static QString nameOf(unsigned fixtureId);

private:
    // The engine builds its models before the space data and the hover record, so the model
    // reaches them when it is first filled.
    void connectEngine();

    TovikAppEngine& m_engine;
    SpaceMetaData* m_spaces = nullptr;
    ItemUnderMouse* m_hover = nullptr;
};

} // namespace TovikItemModels

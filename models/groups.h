// The project's groups (typed array 5) as a flat list: one row per group under its display
// text, with its colour, its user number and, for a group placed in a space, that space's order
// and colours. Renaming pushes an undo command. The engine's member 56: filled at activation,
// emptied at deactivation and fed every change of the group array.
#pragma once

#include "zelkor_core/app/archive_object_model.h"

class ItemUnderMouse;
class SpaceMetaData;
class TovikAppEngine;

namespace TovikItemModels {

class Groups : public ArchiveObjectModel
{
    Q_OBJECT
public:
    enum Roles {
        GroupColourRole = 258,
        UserNumberRole = 259,
        SpaceOrderIndexRole = 260,
        SpaceColoursRole = 261,
        SpaceOrderRole = 262,
        UnderMouseRole = 263
    };

    explicit Groups(TovikAppEngine& engine, QObject* parent = nullptr);

    void reload();
    void clear();
    void onGroupArrayChanged(const Archive::ArrayChangeSignal& change);
    // One dataChanged over all rows with the single role 262; nothing when empty.
    void emitOrderChanged();

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    static QString nameOf(unsigned groupId);

private:
    void connectEngine();

    TovikAppEngine& m_engine;
    SpaceMetaData* m_spaces = nullptr;
    ItemUnderMouse* m_hover = nullptr;
};

} // namespace TovikItemModels

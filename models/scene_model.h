// The project's scenes (typed array 48) as a flat list: one row per scene under its list name
// (an off scene names its space), with its space's colour and order, its play state, whether it
// is the off scene and whether it is under the mouse. Renaming pushes an undo command. The
// engine's member 62: filled at activation, emptied at deactivation and fed every change of the
// scene and space arrays.
#pragma once

#include "zelkor_core/app/archive_object_model.h"

#include "components/lx_engine/playback/space_state.h"

#include <QMetaType>

class ItemUnderMouse;
class SceneStateMonitor;
class SpaceMetaData;
class TovikAppEngine;

Q_DECLARE_METATYPE(PlaybackAPI::SceneState)

class SceneModel : public ArchiveObjectModel
{
public:
    enum Roles {
        SpaceOrderIndexRole = 258,
        SpaceColoursRole = 259,
        SpaceColourRole = 260,
        SpaceOrderRole = 261,
        IsOffSceneRole = 262,
        UserNumberRole = 263,
        SceneStateRole = 264,
        UnderMouseRole = 265,
        ArrayIdRole = 266
    };

    explicit SceneModel(TovikAppEngine& engine);

    void reload();
    void clear();
    void onSceneArrayChanged(const Archive::ArrayChangeSignal& change);
    // The off scenes' rows follow their spaces' names: one dataChanged per row whose text changed.
    void onSpaceArrayChanged();
    // One dataChanged over all rows with the single role 260, 261 or 265; nothing when empty.
    void emitSpaceColoursChanged();
    void emitOrderChanged();
    void emitHoverChanged();
    // The one row of the scene with the role 264; nothing for a scene without a row.
    void emitSceneStateChanged(Archive::ObjectId sceneId);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    static QString nameOf(unsigned sceneId);

private:
    void connectEngine();

    TovikAppEngine& m_engine;
    SpaceMetaData* m_spaces = nullptr;
    ItemUnderMouse* m_hover = nullptr;
};

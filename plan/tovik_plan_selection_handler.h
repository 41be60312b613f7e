// Ties the application canvas to the project's selection. From the canvas: a left press and
// release on an item, Tab and Shift+Tab and the rubber band become calls on the selection
// manager, by the item's kind and the UI mode (plain canvas, scene editing, fixture-order
// editing). To the canvas: every selection change sets the items selected or deselected. A
// member of TovikPlanScene; main thread only.
#pragma once

#include "plan/rubber_band_selector.h"

#include <memory>
#include <optional>

class IdChangeSet;
class QGraphicsItem;
class QGraphicsSceneMouseEvent;
class SceneEditorAccess;
class TovikAppEngine;
class TovikPlanItemProvider;
class TovikSelectionManager;

class TovikPlanSelectionHandler
{
public:
    TovikPlanSelectionHandler(TovikAppEngine& engine, const TovikPlanItemProvider& provider);
    ~TovikPlanSelectionHandler();

    // A left press in the idle state: selects by the modifiers and answers the pressed item.
    QGraphicsItem* mousePressed(QGraphicsSceneMouseEvent* event);
    // Applies and drops a pending click.
    void mouseReleased();
    bool selectNext();
    bool selectPrevious();
    bool pickActiveSpace(const QPointF& point);
    void handleSelectionChange(const IdChangeSet& deselected, const IdChangeSet& selected);
    void rubberBandSelect(const QPointF& from, const QPointF& to, Qt::KeyboardModifiers modifiers,
                          int phase);
    void objectRemoved(int kind, Archive::ObjectId id);
    void clearPendingClick() { m_pendingClick.reset(); }
    void resetRubberBand();
    void setSelectableKinds(unsigned kinds) { m_selectableKinds = kinds; }
    unsigned selectableKinds() const { return m_selectableKinds; }

    QGraphicsItem* pressedItem() const { return m_pressedItem; }
    bool hasPendingClick() const { return m_pendingClick.has_value(); }
    const RubberBandSelector& rubberBand() const { return *m_rubberBand; }

private:
    struct PendingClick
    {
        int kind;
        Archive::ObjectId id;
        int flags;
    };

    bool isSceneEditing() const;
    bool isOrderingFixtures() const;
    void objectClick(unsigned kindBit, int kind, Archive::ObjectId id, bool ctrl);
    void spaceClick(Archive::ObjectId spaceId, bool ctrl);
    void select(int kind, Archive::ObjectId id, int flags);
    bool selectAlong(bool forward);

    TovikAppEngine& m_engine;
    TovikSelectionManager* m_selection;
    const TovikPlanItemProvider& m_provider;
    SceneEditorAccess* m_sceneEditor;
    std::unique_ptr<RubberBandSelector> m_rubberBand;
    unsigned m_selectableKinds = 31;
    QGraphicsItem* m_pressedItem = nullptr;
    std::optional<PendingClick> m_pendingClick;
};

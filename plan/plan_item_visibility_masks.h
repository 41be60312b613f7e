// The canvas's visibility masks: one row per kind of item (fixtures, devices, scenes, spaces,
// background), each with a stack of masks. The bottom mask is the user's choice, kept in the
// project's PlanItemMaskState (id 14 of array 35) and edited in a transaction of its own, outside
// the undo history; the UI states of the painters and editors push overrides for the kinds they
// work on. The canvas scene hands each item store its kind's current mask; the canvas filter
// shows the rows as check boxes. Engine member 88; main thread only.
#pragma once

#include "plan/all_plan_items_visible_mask.h"
#include "plan/no_plan_items_visible_mask.h"
#include "plan/scene_editor_fixture_item_mask.h"

#include "widgets/plan_item_visibility_mask_access.h"

#include <cstdint>
#include <set>
#include <vector>

class PlanItemMaskState;
class TovikAppEngine;

namespace Archive {
class ObjectChangeSignal;
}

class PlanItemVisibilityMasks : public PlanItemVisibilityMaskAccess
{
    Q_OBJECT
public:
    PlanItemVisibilityMasks(TovikAppEngine& engine, QObject* parent = nullptr);
    ~PlanItemVisibilityMasks() override;

    // The current mask of the kind; null for a kind without a row.
    PlanItemMask* itemMask(Archive::ArrayId arrayId) const;
    // Overrides for the length of a UI mode; a kind without a row is ignored.
    void pushItemMask(Archive::ArrayId arrayId, PlanItemMask* mask);
    void popItemMask(Archive::ArrayId arrayId);
    bool isAnyArrayHidden() const override;
    bool isArrayEmpty(Archive::ArrayId arrayId) const;

    void loadMaskState();
    void resetMaskState();
    void onMaskStateChanged(const Archive::ObjectChangeSignal& signal);
    void applyMaskState(const PlanItemMaskState& state);
    // Records the user's choice in the open project; false when the transaction failed (also
    // when the project holds no mask state).
    static bool commitArrayVisibility(Archive::ArrayId arrayId, bool visible);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    SceneEditorFixtureItemMask& sceneEditorMask() { return m_sceneEditorMask; }
    AllPlanItemsVisibleMask& allVisibleMask() { return m_allVisible; }
    NoPlanItemsVisibleMask& noneVisibleMask() { return m_noneVisible; }

private:
    struct Row
    {
        Archive::ArrayId arrayId;
        std::vector<PlanItemMask*> stack;
    };

    Row* findRow(Archive::ArrayId arrayId);
    const Row* rowAt(const QModelIndex& index) const;
    void emitRowChanged(const Row& row);
    void applyHiddenKinds(const std::set<std::uint32_t>& hidden);
    void connectModeStates(TovikAppEngine& engine);
    void forceVisibleDuring(TovikAppEngine& engine, const char* stateName,
                            std::initializer_list<Archive::ArrayId> arrayIds);

    std::vector<Row> m_rows;
    AllPlanItemsVisibleMask m_allVisible;
    NoPlanItemsVisibleMask m_noneVisible;
    SceneEditorFixtureItemMask m_sceneEditorMask;
};

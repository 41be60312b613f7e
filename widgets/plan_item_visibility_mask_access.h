// What the canvas filter's action and popover need of the plan's visibility masks (member 88):
// the list of item kinds with their check states, whether some kind is hidden, and a signal
// after a kind's current mask changed. The plan's PlanItemVisibilityMasks implements it; while
// the slot is empty the filter stays disabled.
#pragma once

#include "archive/object_base.h"

#include <QAbstractListModel>

class TovikAppEngine;

class PlanItemVisibilityMaskAccess : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int member = 88;

    explicit PlanItemVisibilityMaskAccess(QObject* parent = nullptr);
    ~PlanItemVisibilityMaskAccess() override;

    // The masks of the engine's slot, or null while the slot is empty.
    static PlanItemVisibilityMaskAccess* of(const TovikAppEngine& engine);

    // Whether the current mask of some kind hides all its items.
    virtual bool isAnyArrayHidden() const = 0;

signals:
    void itemMaskChanged(Archive::ArrayId arrayId);
};

// Decides which canvas items of one kind are drawn: the item stores ask it about each object
// id and follow maskChanged. PlanItemVisibilityMasks holds the masks of every kind.
#pragma once

#include "archive/object_base.h"

#include <QObject>

class PlanItemMask : public QObject
{
    Q_OBJECT
public:
    PlanItemMask();
    ~PlanItemMask() override;

    virtual bool isVisible(Archive::ObjectId id) const = 0;

signals:
    // The answers may have changed.
    void maskChanged();
};

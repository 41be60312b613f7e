// One kind of object that the canvas's rubber band selects: which ids an item under the band
// contributes, and how a set of them reaches the selection manager.
#pragma once

#include "zelkor_core/containers/bitvector.h"

class QGraphicsItem;
class QRectF;
class TovikSelectionManager;

class RubberBandSelectionInterface
{
public:
    virtual ~RubberBandSelectionInterface();

    // The typed array of the ids.
    virtual int kind() const = 0;
    virtual void collect(const QGraphicsItem* item, const QRectF& band, bitvector& ids) const = 0;
    virtual void apply(TovikSelectionManager& selection, const bitvector& ids, int flags) const = 0;
};

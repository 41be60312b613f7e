// The rubber band on the plain canvas: the fixture instances whose items it touches.
#pragma once

#include "plan/rubber_band_selection_interface.h"

class FixtureInstanceSelectionInterface : public RubberBandSelectionInterface
{
public:
    int kind() const override { return 4; }
    void collect(const QGraphicsItem* item, const QRectF& band, bitvector& ids) const override;
    void apply(TovikSelectionManager& selection, const bitvector& ids, int flags) const override;
};

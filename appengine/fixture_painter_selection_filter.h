// While the fixture painter is open only fixtures (2), fixture instances (4) and universes (30) are
// selected exclusively.
#pragma once

#include "appengine/selection_filter.h"

class FixturePainterSelectionFilter : public SelectionFilter
{
public:
    bool allowsExclusive(Archive::ArrayId kind, Archive::ObjectId id) const override;
    bool allowsExclusive(Archive::ArrayId kind, const bitvector& ids) const override;

private:
    static bool acceptsKind(Archive::ArrayId kind);
};

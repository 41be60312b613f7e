// While the station painter is open only controllers (19), remote devices (20) and stations (50)
// are selected exclusively.
#pragma once

#include "appengine/selection_filter.h"

class StationPainterSelectionFilter : public SelectionFilter
{
public:
    bool allowsExclusive(Archive::ArrayId kind, Archive::ObjectId id) const override;
    bool allowsExclusive(Archive::ArrayId kind, const bitvector& ids) const override;

private:
    static bool acceptsKind(Archive::ArrayId kind);
};

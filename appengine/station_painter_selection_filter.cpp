#include "appengine/station_painter_selection_filter.h"

bool StationPainterSelectionFilter::allowsExclusive(Archive::ArrayId kind, Archive::ObjectId) const
{
    return acceptsKind(kind);
}

bool StationPainterSelectionFilter::allowsExclusive(Archive::ArrayId kind, const bitvector&) const
{
    return acceptsKind(kind);
}

bool StationPainterSelectionFilter::acceptsKind(Archive::ArrayId kind)
{
    return kind == 19 || kind == 20 || kind == 50;
}

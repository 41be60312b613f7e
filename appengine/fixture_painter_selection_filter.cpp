#include "appengine/fixture_painter_selection_filter.h"

bool FixturePainterSelectionFilter::allowsExclusive(Archive::ArrayId kind, Archive::ObjectId) const
{
    return acceptsKind(kind);
}

bool FixturePainterSelectionFilter::allowsExclusive(Archive::ArrayId kind, const bitvector&) const
{
    return acceptsKind(kind);
}

bool FixturePainterSelectionFilter::acceptsKind(Archive::ArrayId kind)
{
    return kind == 2 || kind == 4 || kind == 30;
}

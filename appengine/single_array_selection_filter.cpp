#include "appengine/single_array_selection_filter.h"

SingleArraySelectionFilter::SingleArraySelectionFilter(Archive::ArrayId acceptedKind)
    : m_acceptedKind(acceptedKind)
{
}

bool SingleArraySelectionFilter::allowsExclusive(Archive::ArrayId kind, Archive::ObjectId) const
{
    return kind == m_acceptedKind;
}

bool SingleArraySelectionFilter::allowsExclusive(Archive::ArrayId kind, const bitvector&) const
{
    return kind == m_acceptedKind;
}

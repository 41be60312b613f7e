// Only selections of one kind stay exclusive (scenes while the scene painter is open, spaces
// while the space painter is).
#pragma once

#include "appengine/selection_filter.h"

class SingleArraySelectionFilter : public SelectionFilter
{
public:
    explicit SingleArraySelectionFilter(Archive::ArrayId acceptedKind);

    bool allowsExclusive(Archive::ArrayId kind, Archive::ObjectId id) const override;
    bool allowsExclusive(Archive::ArrayId kind, const bitvector& ids) const override;

private:
    Archive::ArrayId m_acceptedKind;
};

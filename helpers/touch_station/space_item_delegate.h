// The cards of the fixture page tree: a space's card striped in the space's colour, a group's in
// the group's striped colour, and under the title the names of the fixture pages the row shows
// (the owner's detail role) while it shows any.
#pragma once

#include "widgets/abstract_tovik_item_delegate.h"

class SpaceGroupCache;
class SpaceMetaData;

class SpaceItemDelegate : public AbstractTovikItemDelegate
{
public:
    // Neither source is owned; a null space source draws every space uncoloured.
    SpaceItemDelegate(const SpaceMetaData* spaceMetaData, const SpaceGroupCache& groups,
                      QObject* parent = nullptr);

protected:
    void initItem(CardStyle& item, const QModelIndex& index) const override;

private:
    const SpaceMetaData* m_spaceMetaData;
    const SpaceGroupCache& m_groups;
};

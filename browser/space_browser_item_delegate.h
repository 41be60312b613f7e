// The cards of the browser's spaces tile: nested spaces and their groups, a group striped in its
// colour, and a short bar in the space's colour on a space that has dependent sub-spaces or
// groups of its own.
#pragma once

#include "widgets/space_child_item_delegate.h"

class SpaceGroupCache;
class SpaceMetaData;

class SpaceBrowserItemDelegate : public SpaceChildItemDelegate
{
public:
    SpaceBrowserItemDelegate(const SpaceMetaData* spaces, const SpaceGroupCache& groups,
                             QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    void initItem(CardStyle& item, const QModelIndex& index) const override;

private:
    const SpaceMetaData* m_spaces;
    const SpaceGroupCache& m_groups;
};

// The cards of the browser's fixtures tile: the space card of a fixture (indent, stripe, ancestor
// colours, hover frame) and, for a fixture that has no place on the plan, a second line that says
// so, on a card tall enough to hold it.
#pragma once

#include "widgets/space_child_item_delegate.h"

class FixtureBrowserItemDelegate : public SpaceChildItemDelegate
{
public:
    // placementRole: the model's role whose text, when not empty, is the card's second line.
    FixtureBrowserItemDelegate(int placementRole, QObject* parent);

protected:
    void initItem(CardStyle& item, const QModelIndex& index) const override;

private:
    const int m_placementRole;
};

// Shared by the tests of the touch station configuration's widgets: a list view that hands out
// its item options, and the point of a card's action button found through the card's own hit
// test.
#pragma once

#include "widgets/abstract_tovik_item_delegate.h"

#include <QListView>
#include <QPoint>
#include <QTreeView>

namespace TouchConfigTest {

template <class View> class OpenView : public View
{
public:
    using View::View;
    QStyleOptionViewItem itemOption(const QModelIndex& index) const
    {
        QStyleOptionViewItem option = this->viewOptions();
        option.rect = this->visualRect(index);
        option.state |= QStyle::State_Enabled;
        return option;
    }
};

using OpenListView = OpenView<QListView>;
using OpenTreeView = OpenView<QTreeView>;

// The centre of the first action button of the row's card, in viewport coordinates; a null
// point when the card has none.
template <class View>
QPoint actionPoint(const View& view, const AbstractTovikItemDelegate& delegate,
                   const QModelIndex& index)
{
    const QStyleOptionViewItem option = view.itemOption(index);
    const CardStyle card = delegate.createItem(option, index);
    for (int x = option.rect.right(); x >= option.rect.left(); --x)
        for (int y = option.rect.top(); y <= option.rect.bottom(); ++y) {
            const auto [id, rect] = card.actionAt(QPointF(x, y));
            if (id != CardStyle::NoAction)
                return rect.center().toPoint();
        }
    return {};
}

} // namespace TouchConfigTest

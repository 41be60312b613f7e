// Draws a row of the notifications inbox as a card with a disclosure chevron: the announcement's
// title, its subtitle as the detail line when there is one, the title in bold while the
// announcement is unread, and the Negative-coloured band at the left edge for a high-priority one.
#pragma once

#include "widgets/abstract_tovik_item_delegate.h"

class AnnouncementInboxItemDelegate : public AbstractTovikItemDelegate
{
public:
    explicit AnnouncementInboxItemDelegate(QObject* parent = nullptr);

protected:
    void initItem(CardStyle& item, const QModelIndex& index) const override;
};

// Compact cards of group membership: a check box for the row's state (on, off or partial), a
// colour stripe of the group and the group's name; a left press or Space/Select toggles the
// membership and the event ends there. The fixture panel's group list draws its rows with it.
#pragma once

#include "widgets/abstract_tovik_item_delegate.h"

#include <QIcon>

class GroupMembershipItemDelegate : public AbstractTovikItemDelegate
{
public:
    explicit GroupMembershipItemDelegate(QObject* parent = nullptr);

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

protected:
    void initItem(CardStyle& item, const QModelIndex& index) const override;

private:
    QIcon m_unchecked;
    QIcon m_checked;
    QIcon m_partial;
};

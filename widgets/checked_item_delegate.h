// A card delegate for check-box rows: a user-checkable row shows a check mark (on, off or
// partial) as its icon and toggles on a left press or Space/Select; the view still handles the
// event (selection, current row). The base of the checked rows of the tag, schedule, patch and
// project lists.
#pragma once

#include "widgets/abstract_tovik_item_delegate.h"

#include <QIcon>

class CheckedItemDelegate : public AbstractTovikItemDelegate
{
public:
    explicit CheckedItemDelegate(QObject* parent = nullptr);

    // Loads the check-mark icons again; users call it when the theme changes.
    void updateIcons();

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // The toggle of a check row, shared with the membership boxes: true when the event toggled
    // the row's check state.
    static bool toggleCheckState(QEvent* event, QAbstractItemModel* model,
                                 const QStyleOptionViewItem& option, const QModelIndex& index);

protected:
    void initItem(CardStyle& item, const QModelIndex& index) const override;

private:
    QIcon m_checkmark;
    QIcon m_partial;
};

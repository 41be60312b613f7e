// The widget gallery's card delegate: colour tags from the item's colour, and three card actions
// (add toggles the item's on flag, edit is taken and does nothing, delete is always disabled)
// when switched on.
#pragma once

#include "widgets/abstract_tovik_item_delegate.h"
#include "widgets/card_action_event_handler.h"

#include <QIcon>

class QAbstractItemModel;

class CardTestItemDelegate : public AbstractTovikItemDelegate,
                             public CardActionEventHandler<QAbstractItemModel&, const QModelIndex&>
{
public:
    // Roles of the gallery's items beyond the title and detail.
    static constexpr int ColourRole = Qt::UserRole + 1;
    static constexpr int OnRole = Qt::UserRole + 2;

    explicit CardTestItemDelegate(QObject* parent = nullptr);

    void createActionIcons();
    void setShowLeftColourTag(bool on);
    void setShowRightColourTag(bool on);
    void setShowActions(bool on) { m_showActions = on; }
    bool showsActions() const { return m_showActions; }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool actionPressed(quint32 id, QAbstractItemModel& model, const QModelIndex& index) override;

protected:
    void initItem(CardStyle& item, const QModelIndex& index) const override;

private:
    bool m_showLeftColourTag = false;
    bool m_showRightColourTag = false;
    bool m_showActions = false;
    QIcon m_addIcon;
    QIcon m_editIcon;
    QIcon m_deleteIcon;
};

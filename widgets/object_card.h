// One card of the object subset editor: the name of one object id, with a drag handle when the
// id is a member. Under the mouse it shows one action button that adds the id to the subset or
// removes it.
#pragma once

#include "widgets/card_action_event_handler.h"
#include "widgets/card_styled_widget.h"

#include <QFrame>
#include <QIcon>

class NameLookup;
class OrderedSubsetOfObjectIds;

class ObjectCard : public CardStyledWidget<QFrame>, public CardActionEventHandler<>
{
public:
    ObjectCard(OrderedSubsetOfObjectIds* subset, NameLookup* nameLookup, QWidget* parent = nullptr);

    bool isDragging() const { return m_dragging; }

    // The id shown; set by the creator right after construction.
    quint32 objectId = 0xFFFFFFFFu;

protected:
    void initCardStyle(CardStyle& card) const override;
    bool actionPressed(quint32 id) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void loadIcons();

    OrderedSubsetOfObjectIds* m_subset;
    NameLookup* m_nameLookup;
    bool m_dragging = false;
    QIcon m_dragHandleIcon;
    QIcon m_addIcon;
    QIcon m_deleteIcon;
};

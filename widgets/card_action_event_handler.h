// The mix-in through which a card widget or a card-drawing list delegate turns mouse events over
// a card's action buttons into calls of its own hooks. Args are the extra arguments the hooks
// receive: none for card widgets, the model and index (or the index) for list delegates.
#pragma once

#include "widgets/card_style.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPoint>
#include <QRect>

#include <algorithm>

class QWidget;

template <typename... Args> class CardActionEventHandler
{
public:
    virtual ~CardActionEventHandler() = default;

    // A left press or double-click over an enabled action; true when the event is consumed.
    virtual bool actionPressed(quint32 id, Args... args) = 0;
    // A left release over an enabled action.
    virtual bool actionClicked(quint32 /*id*/, Args... /*args*/) { return true; }
    // A tool-tip request over an action; the mouse handling does not call it.
    virtual bool showActionToolTip(const QPoint& /*globalPosition*/, QWidget* /*widget*/,
                                   const QRect& /*actionRect*/, quint32 /*id*/, Args... /*args*/)
    {
        return true;
    }

    // Hit-tests card's actions under the event and calls the hooks; the result says whether the
    // event was consumed.
    bool handleMouseEvent(QMouseEvent* event, const CardStyle& card, Args... args)
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (event->button() != Qt::LeftButton)
                return false;
            return dispatch(event, card, &CardActionEventHandler::actionPressed, args...);
        case QEvent::MouseButtonRelease:
            if (event->button() != Qt::LeftButton)
                return false;
            return dispatch(event, card, &CardActionEventHandler::actionClicked, args...);
        case QEvent::MouseMove:
            return card.actionAt(QPointF(event->localPos().toPoint())).first != CardStyle::NoAction;
        default:
            return false;
        }
    }

    // A tool-tip request over one of card's actions calls the tool-tip hook with the action's
    // rectangle and answers its result; anything else answers false.
    bool handleToolTip(QEvent* event, const CardStyle& card, Args... args)
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        const auto* help = static_cast<QHelpEvent*>(event);
        const auto [id, rect] = card.actionAt(QPointF(help->pos()));
        if (id == CardStyle::NoAction)
            return false;
        return showActionToolTip(help->globalPos(), nullptr, rect.toRect(), id, args...);
    }

private:
    using Hook = bool (CardActionEventHandler::*)(quint32, Args...);

    bool dispatch(QMouseEvent* event, const CardStyle& card, Hook hook, Args... args)
    {
        const quint32 id = card.actionAt(QPointF(event->localPos().toPoint())).first;
        if (id == CardStyle::NoAction)
            return false;
        const auto found = std::find_if(card.actions.begin(), card.actions.end(),
                                        [id](const CardAction& action) { return action.id == id; });
        // An unknown or disabled action still takes the event, so the card under it stays put.
        if (found == card.actions.end() || !(found->state & QStyle::State_Enabled))
            return true;
        return (this->*hook)(id, args...);
    }
};

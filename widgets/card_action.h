// One small action button of a card: its id, its icon and its state (enabled, hovered, pressed),
// which the card action event handling keeps up to date.
#pragma once

#include <QIcon>
#include <QStyle>
#include <QtGlobal>

struct CardAction
{
    quint32 id = 0;
    QIcon icon;
    QStyle::State state = QStyle::State_None;
};

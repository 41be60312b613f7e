// A Qt shape item painted with antialiasing; the painter's render hints are as before afterwards.
// The space edit handles and the painters' dashed previews build on it.
#pragma once

#include <QPainter>

class QStyleOptionGraphicsItem;
class QWidget;

template <class T> class AntiAliasedGraphicsItem : public T
{
public:
    using T::T;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override
    {
        const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::Antialiasing, true);
        T::paint(painter, option, widget);
        painter->setRenderHint(QPainter::Antialiasing, antialiased);
    }
};

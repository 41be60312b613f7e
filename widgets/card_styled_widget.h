// Turns a widget class W into a card: the widget keeps the card's lasting drawing data (detail,
// options, size, fonts, colours) and, for every size query and paint, fills a fresh copy with
// what follows from its current state (initCardStyle) and measures or draws that copy.
#pragma once

#include "widgets/card_style.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QSize>

#include <algorithm>
#include <utility>

template <class W> class CardStyledWidget : public W
{
public:
    template <typename... A>
    explicit CardStyledWidget(A&&... arguments) : W(std::forward<A>(arguments)...)
    {
    }

    // The lasting drawing data; callers change it and then call update().
    CardStyle& cardStyle() { return m_cardStyle; }
    const CardStyle& cardStyle() const { return m_cardStyle; }

    QSize sizeHint() const override { return this->minimumSizeHint(); }

    // A card whose detail wraps is as high as its lines at its current width (never narrower
    // than the card's own width, the width it has before it is laid out).
    QSize minimumSizeHint() const override
    {
        const CardStyle card = currentCardStyle();
        QSize size = card.sizeHint();
        if (card.hasHeightForWidth())
            size.setHeight(card.heightForWidth(std::max(this->width(), size.width())));
        return size;
    }

    // The card as it is measured and drawn now.
    CardStyle currentCardStyle() const
    {
        CardStyle card = m_cardStyle;
        initCardStyle(card);
        return card;
    }

protected:
    // Fills the rectangle, style, palette, state, texts and icon from the widget's state.
    virtual void initCardStyle(CardStyle& card) const = 0;

    // A new width may give the detail another count of lines, and the card another height.
    void resizeEvent(QResizeEvent* event) override
    {
        W::resizeEvent(event);
        const CardStyle card = currentCardStyle();
        const int least = card.sizeHint().width();
        if (card.hasHeightForWidth() &&
            card.heightForWidth(std::max(event->oldSize().width(), least)) !=
                card.heightForWidth(std::max(this->width(), least)))
            this->updateGeometry();
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        CardStyle::paint(&painter, currentCardStyle());
    }

private:
    CardStyle m_cardStyle;
};

// Turns a widget class W into a card: the widget keeps the card's lasting drawing data (detail,
// options, size, fonts, colours) and, for every size query and paint, fills a fresh copy with
// what follows from its current state (initCardStyle) and measures or draws that copy.
#pragma once

#include "widgets/card_style.h"

#include <QPaintEvent>
#include <QPainter>
#include <QSize>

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

    QSize minimumSizeHint() const override
    {
        CardStyle card = m_cardStyle;
        initCardStyle(card);
        return card.sizeHint();
    }

protected:
    // Fills the rectangle, style, palette, state, texts and icon from the widget's state.
    virtual void initCardStyle(CardStyle& card) const = 0;

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        CardStyle card = m_cardStyle;
        initCardStyle(card);
        CardStyle::paint(&painter, card);
    }

private:
    CardStyle m_cardStyle;
};

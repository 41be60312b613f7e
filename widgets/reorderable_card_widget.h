// One card of a reorderable list: a widget of a reorderable container drawn in the card style,
// with a title text.
#pragma once

#include "widgets/card_styled_widget.h"
#include "zelkor_widgets/reorderable_widget.h"

#include <QString>

class ReorderableCardWidget : public CardStyledWidget<ReorderableWidget>
{
public:
    // Appends itself to the container.
    explicit ReorderableCardWidget(ReorderableWidgetContainer* container);

    QString text() const { return m_text; }
    void setText(const QString& text);

protected:
    void initCardStyle(CardStyle& card) const override;

private:
    QString m_text;
};

#include "widgets/reorderable_card_widget.h"

#include "widgets/tovik_style.h"

#include <QStyleOption>

ReorderableCardWidget::ReorderableCardWidget(ReorderableWidgetContainer* container)
    : CardStyledWidget<ReorderableWidget>(container)
{
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
}

void ReorderableCardWidget::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    updateGeometry();
    update();
}

void ReorderableCardWidget::initCardStyle(CardStyle& card) const
{
    QStyleOption option;
    option.initFrom(this);
    card.rect = QRectF(rect());
    card.style = qobject_cast<TovikStyle*>(style());
    card.palette = option.palette;
    card.state = option.state;
    card.title = m_text;
}

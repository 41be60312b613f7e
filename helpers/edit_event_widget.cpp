#include "helpers/edit_event_widget.h"

#include "helpers/event_action_cards.h"

#include <QAction>
#include <QEvent>

EditEventWidget::EditEventWidget(QWidget* parent)
    : TranslatableWidget(parent), m_editAll(new QAction(this)), m_editThis(new QAction(this))
{
    addEventActionCards(this, this, {m_editAll, m_editThis});
}

void EditEventWidget::retranslate()
{
    m_editAll->setText(tr("Edit all events in this series"));
    m_editThis->setText(tr("Edit this event only"));
}

bool EditEventWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip)
        return true;
    return TranslatableWidget::eventFilter(watched, event);
}

#include "helpers/delete_event_widget.h"

#include "helpers/event_action_cards.h"

#include "widgets/card_button.h"

#include <QAction>
#include <QEvent>

DeleteEventWidget::DeleteEventWidget(QWidget* parent)
    : TranslatableWidget(parent), m_deleteAll(new QAction(this)), m_deleteThis(new QAction(this)),
      m_deleteFuture(new QAction(this))
{
    const auto buttons =
        addEventActionCards(this, this, {m_deleteAll, m_deleteThis, m_deleteFuture});
    m_deleteThisButton = buttons[1];
}

void DeleteEventWidget::setGeneratedFromTagRules(bool generated)
{
    if (generated == m_generatedFromTagRules)
        return;
    m_generatedFromTagRules = generated;
    m_deleteAll->setEnabled(!generated);
    m_deleteFuture->setEnabled(!generated);
    updateToolTips();
}

void DeleteEventWidget::updateToolTips()
{
    const QString tip =
        m_generatedFromTagRules ? tr("Cannot delete schedule generated from tag rules") : QString();
    m_deleteAll->setToolTip(tip);
    m_deleteFuture->setToolTip(tip);
}

void DeleteEventWidget::retranslate()
{
    m_deleteAll->setText(tr("Delete all events in this series"));
    m_deleteThis->setText(tr("Delete this event only"));
    m_deleteFuture->setText(tr("Delete this and all future events"));
    updateToolTips();
}

bool DeleteEventWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        // Disabled buttons of a generated event explain themselves; no other button shows a tip.
        if (!m_generatedFromTagRules || watched == m_deleteThisButton)
            return true;
    }
    return TranslatableWidget::eventFilter(watched, event);
}

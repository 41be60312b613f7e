#include "popover_widget_action.h"

#include "popover_widget.h"
#include "zelkor_tool_button.h"

#include <QKeyEvent>
#include <QMenu>
#include <QToolBar>

PopoverWidgetAction::PopoverWidgetAction(QWidget* content, const QKeySequence& shortcut,
                                         QObject* parent)
    : QWidgetAction(parent), m_shortcut(shortcut)
{
    connect(this, &QAction::changed, this, [this] { handleChanged(); });
    setWidget(content);
}

PopoverWidgetAction::PopoverWidgetAction(QObject* content, QObject* parent)
    : PopoverWidgetAction(qobject_cast<QWidget*>(content), QKeySequence(), parent)
{
}

PopoverWidgetAction::PopoverWidgetAction(QObject* parent)
    : PopoverWidgetAction(nullptr, QKeySequence(), parent)
{
}

void PopoverWidgetAction::setWidget(QWidget* content)
{
    m_content = content;
    setEnabled(!m_content.isNull());
    // A content that dies leaves nothing to open; the death of a replaced content changes
    // nothing.
    if (content)
        connect(content, &QObject::destroyed, this, [this](QObject* gone) {
            if (!m_content || static_cast<QObject*>(m_content.data()) == gone)
                setEnabled(false);
        });
}

void PopoverWidgetAction::handleChanged()
{
    if (!isEnabled() && m_content && m_content->isVisible())
        PopoverWidget::closePopoverContaining(m_content);
}

QWidget* PopoverWidgetAction::createWidget(QWidget* parent)
{
    auto* button = new ZelkorToolButton(parent);
    button->setDefaultAction(this);
    if (auto* toolBar = qobject_cast<QToolBar*>(parent)) {
        button->setToolButtonStyle(toolBar->toolButtonStyle());
        button->setIconSize(toolBar->iconSize());
    } else if (auto* menu = qobject_cast<QMenu*>(parent)) {
        // In a tool bar's extension menu the button stands for a menu entry: it shows its text
        // beside the icon across the menu's width, as the menu's other entries do.
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The menu answers Return and Enter by triggering the action, which opens nothing: the
        // popover opens on the button's click.
        menu->installEventFilter(this);
    }
    if (!m_shortcut.isEmpty())
        button->setShortcut(m_shortcut);
    connect(button, &QToolButton::clicked, this, &PopoverWidgetAction::showPopover);
    return button;
}

bool PopoverWidgetAction::eventFilter(QObject* watched, QEvent* event)
{
    auto* menu = qobject_cast<QMenu*>(watched);
    if (!menu || event->type() != QEvent::KeyPress || menu->activeAction() != this)
        return QWidgetAction::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return QWidgetAction::eventFilter(watched, event);
    for (QWidget* widget : createdWidgets()) {
        auto* button = qobject_cast<QToolButton*>(widget);
        if (button && button->parentWidget() == menu && button->isEnabled()) {
            button->click();
            return true;
        }
    }
    return QWidgetAction::eventFilter(watched, event);
}

void PopoverWidgetAction::showPopover()
{
    if (auto* button = qobject_cast<QToolButton*>(sender()))
        openFrom(button);
}

void PopoverWidgetAction::showPopoverFrom(QWidget* container)
{
    if (!isEnabled() || !container)
        return;
    for (QWidget* widget : createdWidgets()) {
        auto* button = qobject_cast<QToolButton*>(widget);
        if (button && container->isAncestorOf(button)) {
            PopoverWidget::closeAllPopovers();
            openFrom(button);
            return;
        }
    }
}

void PopoverWidgetAction::openFrom(QToolButton* button)
{
    if (!m_content || !button->parentWidget())
        return;
    QWidget* anchor = button;
    // A button in a tool bar's extension menu: the menu closes after the click and would take
    // the popover with it, so the popover points at the extension button that opened the menu.
    if (auto* menu = qobject_cast<QMenu*>(button->window())) {
        auto* opener = qobject_cast<QToolButton*>(menu->parentWidget());
        if (opener && opener->parentWidget() && opener->isVisible()) {
            menu->hide();
            anchor = opener;
        }
    }
    PopoverWidget::showPopover(m_content, anchor->parentWidget(), anchor->geometry(), m_side, true);
}

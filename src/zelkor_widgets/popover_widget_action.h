// An action whose tool buttons open a popover with the action's content widget. It is enabled
// exactly while the content lives; disabling it closes the popover that shows the content.
#pragma once

#include <QKeySequence>
#include <QPointer>
#include <QWidgetAction>

class QToolButton;

class PopoverWidgetAction : public QWidgetAction
{
public:
    PopoverWidgetAction(QWidget* content, const QKeySequence& shortcut, QObject* parent);
    PopoverWidgetAction(QObject* content, QObject* parent);
    explicit PopoverWidgetAction(QObject* parent);

    void setWidget(QWidget* content);
    QWidget* content() const { return m_content; }
    int side() const { return m_side; }
    // The edge of the popover that points at the button (a Qt::Edge value).
    void setSide(int side) { m_side = side; }

    virtual void showPopover();
    // Opens the popover from the first of the action's buttons inside container.
    void showPopoverFrom(QWidget* container);

protected:
    QWidget* createWidget(QWidget* parent) override;
    // In a menu, Return and Enter on the action's entry click its button.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openFrom(QToolButton* button);
    void handleChanged();

    int m_side = Qt::BottomEdge;
    QKeySequence m_shortcut;
    QPointer<QWidget> m_content;
};

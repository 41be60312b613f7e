// A small frame floating inside a window next to an anchor, with an arrow towards it, showing one
// content widget that it borrows from its owner and gives back on close. Open popovers form a
// stack and close from the top down; the application's event dispatch must pass every event to
// filterApplicationEvent, which closes popovers on outside presses, Escape and window changes.
#pragma once

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <memory>

namespace Popover {
class WidgetDelegate;
}

class PopoverWidget : public QWidget
{
public:
    // A guarded reference to a shown popover; null once it closed, or when none was shown.
    class Handle
    {
    public:
        Handle();
        explicit Handle(PopoverWidget* popover);
        Handle(const Handle& other);
        Handle& operator=(const Handle& other);
        ~Handle();

        PopoverWidget* popover() const;

    private:
        void copyGuardedPointer(const Handle& other);

        std::unique_ptr<QPointer<PopoverWidget>> m_popover;
    };

    // Where a popover goes in its window.
    struct Placement
    {
        QRect geometry;
        int arrowEdge = 0;
        int arrowOffset = 0;
    };

    PopoverWidget(Popover::WidgetDelegate* delegate, QWidget* anchor);
    ~PopoverWidget() override;

    void setCloseButtonVisible(bool visible);
    void setArrowEdge(int edge);
    void setAnchorRect(const QRect& rect);
    void setContentWidget(QWidget* widget);
    void updatePlacement();

    bool closeButtonVisible() const { return m_closeButtonVisible; }
    bool closeButtonHovered() const { return m_closeButtonHovered; }
    int arrowEdge() const { return m_arrowEdge; }
    int arrowOffset() const { return m_arrowOffset; }
    QRect anchorRect() const { return m_anchorRect; }
    QWidget* content() const { return m_content; }

    // The placement in a window of size window for an anchor (window coordinates, inclusive
    // corners), starting from arrowEdge, for the popover's minimum, preferred and current sizes.
    static Placement placement(const QSize& window, const QRect& anchor, int arrowEdge,
                               const QSize& minimum, const QSize& preferred, const QSize& current);

    static Handle showPopover(QWidget* content, QWidget* anchor, const QRect& anchorRect, int side,
                              bool closeButtonVisible, Popover::WidgetDelegate* delegate = nullptr);
    static void closePopover(const Handle& handle);
    static void closePopoverContaining(QWidget* widget);
    static void closeAllPopovers();
    static void closeDownTo(PopoverWidget* popover);
    static QWidget* contentWidget(const Handle& handle);
    static bool isOpen(const Handle& handle);
    static void setDefaultDelegate(Popover::WidgetDelegate* delegate);
    // True when the event must be dropped; called for every event while a popover is open.
    static bool filterApplicationEvent(QObject* receiver, QEvent* event);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab, Shift+Tab and the buttons' arrow keys go round the content's fields and buttons and
    // stay in the popover while it is open.
    bool focusNextPrevChild(bool next) override;
    // Return and Enter left over by the focused widget press the focused button, as in a menu:
    // a popover has no default button of its own.
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void applyArrowEdge(int edge);
    void giveContentBack();
    // The first widget of the content from from on, forwards or backwards along the window's
    // focus chain, that takes the focus by Tab; null when none does.
    QWidget* nextFocusInContent(QWidget* from, bool next) const;
    static void closeTop(PopoverWidget* popover);

    bool m_closeButtonVisible = false;
    bool m_closeButtonHovered = false;
    QPointer<QWidget> m_anchor;
    QRect m_anchorRect;
    int m_arrowEdge = 0;
    int m_arrowOffset = 0;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_contentParent;
    // The window's focus widget taken just before the popover shows (its content may focus a
    // field while showing); it gets the focus back when the popover closes holding it.
    QPointer<QWidget> m_focusBefore;
    Popover::WidgetDelegate* m_delegate;
};

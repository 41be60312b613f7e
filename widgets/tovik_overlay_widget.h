// A widget laid over the whole of its parent: it darkens what lies beneath, takes the input meant
// for it and shows a card (the frame) in the middle, on which subclasses put their layout. While
// it shows, the parent's window refuses to close. As a modal dialog does, it gives the keyboard
// focus back to the widget of its window that had it before it showed, once it hides.
#pragma once

#include <QPointer>
#include <QSizePolicy>
#include <QWidget>

class TovikOverlayFrame;

class TovikOverlayWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TovikOverlayWidget(QWidget* parent);
    ~TovikOverlayWidget() override;

    void setFrameSizePolicy(QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical);
    void fitToParent();
    // The nearest widget from widget upwards that is a window or another overlay (or has no
    // parent): the place for a new overlay.
    static QWidget* widgetOrTopLevelWindow(QWidget* widget);
    // Shared by the covers of a window (overlays, helpers) that give the focus back once they
    // hide. Whether the focus widget of cover's window is cover or lies inside it.
    static bool holdsWindowFocus(const QWidget* cover);
    // Whether before may take the focus back: it still exists, shows and is enabled, inside
    // window, which still shows.
    static bool canTakeFocusBack(const QWidget* before, const QWidget* window);
    // A cover that hid while it held the focus and gives it back to before only once window's
    // controls take input again notes it here; a cover shown over window meanwhile takes it over.
    static void setPendingFocusBack(QWidget* window, QWidget* before);
    // The widget noted for window, which is no longer noted then; null when none is.
    static QWidget* takePendingFocusBack(const QWidget* window);
    // Whether the give-back noted for cover's window goes to a widget inside cover while the
    // focus rests nowhere or on a hidden widget: a cover run from inside cover hid and has not
    // given the focus back yet, so cover is still the one that holds it.
    static bool awaitsFocusBackInto(const QWidget* cover);
    // The widget cover gives the focus back to once it hides, remembered when it shows: the
    // window's focus widget outside cover, or, while the focus rests in a cover that hid (or
    // nowhere, once it was deleted), the widget that cover was to give it back to.
    static QWidget* focusToRemember(const QWidget* cover);

protected:
    QWidget* frame() const;

    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void removeFilters();

private:
    void rememberFocus();
    void restoreFocus();

    TovikOverlayFrame* m_frame;
    // The window's focus widget when the overlay showed, outside the overlay.
    QPointer<QWidget> m_focusBefore;
};

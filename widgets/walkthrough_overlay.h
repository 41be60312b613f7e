// The veil over the main window while a walkthrough runs: it dims everything but the current
// step's target, carries the walkthrough tool tip beside it, lets clicks through to the window
// and ends the walkthrough on a click outside both the highlight and the tool tip. The main
// window creates one for the engine's walkthrough executor and hands it every application event
// the executor did not consume.
#pragma once

#include "zelkor_widgets/translatable_widget.h"

#include <QEvent>
#include <QRect>
#include <QRectF>
#include <QWidget>

class WalkthroughExecutor;
class WalkthroughToolTip;

class WalkthroughOverlay : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    // The executor outlives the overlay; the parent is the main window.
    WalkthroughOverlay(WalkthroughExecutor& executor, QWidget* parent);
    ~WalkthroughOverlay() override;

    // True consumes the event: presses on the tool tip, which the overlay passes to it. Every
    // event of the application comes here, so the type is decided inline and only the four
    // types the overlay watches leave it.
    bool handleApplicationEvent(QObject* receiver, QEvent* event)
    {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return handleWatchedEvent(receiver, event);
        default:
            return false;
        }
    }

    WalkthroughToolTip* toolTip() const { return m_toolTip; }
    // In overlay coordinates; null while nothing is highlighted.
    QRect highlight() const { return m_highlight; }
    QRectF toolTipRect() const { return m_toolTipRect; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void retranslate() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void onStepChanged();
    void updateTexts();
    void updateLayout();
    QRect highlightRect() const;
    bool handleWatchedEvent(QObject* receiver, QEvent* event);
    bool handlePress(QObject* receiver, QEvent* event);
    // Whether a visible widget stacked above the veil holds the point (overlay coordinates).
    bool isCoveredAt(const QPoint& point) const;

    WalkthroughExecutor& m_executor;
    WalkthroughToolTip* m_toolTip = nullptr;
    QRect m_highlight;
    QRectF m_toolTipRect;
};

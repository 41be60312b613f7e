#include "appengine/walkthrough/show_painter_widget.h"

#include <QEvent>
#include <QWidget>

ShowPainterWidget::ShowPainterWidget(TovikAppEngine& engine, QObject* parent)
    : WalkthroughStep(parent),
      m_button(findNamed(mainWindow(engine), QStringLiteral("painterToolButton")))
{
}

ShowPainterWidget::~ShowPainterWidget() = default;

QWidget* ShowPainterWidget::targetWidget() const
{
    return m_button.data();
}

QString ShowPainterWidget::title() const
{
    return tr("Click to open the library.");
}

WalkthroughAlignment ShowPainterWidget::toolTipAlignment() const
{
    return WalkthroughAlign::pack(WalkthroughAlign::Centre, WalkthroughAlign::Start);
}

WalkthroughAlignment ShowPainterWidget::targetAnchor() const
{
    return WalkthroughAlign::pack(WalkthroughAlign::Centre, WalkthroughAlign::End);
}

bool ShowPainterWidget::handleEvent(QObject* receiver, QEvent* event)
{
    // The painter panel is a class of the main window's layer, known here by its class name.
    if (event->type() == QEvent::Show && receiver && receiver->inherits("PainterWidget"))
        emit completed();
    return false;
}

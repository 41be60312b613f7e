#include "appengine/walkthrough/show_painter_widget.h"

#include <QEvent>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

namespace {

// The add button, or, while its tool bar is too narrow and keeps it in the extension menu, the
// extension button that opens that menu.
QWidget* shownAddButton(QWidget* button)
{
    if (!button || !button->isHidden())
        return button;
    auto* toolBar = qobject_cast<QToolBar*>(button->parentWidget());
    QWidget* extension =
        toolBar ? toolBar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"),
                                                   Qt::FindDirectChildrenOnly)
                : nullptr;
    return extension && !extension->isHidden() ? extension : button;
}

} // namespace

ShowPainterWidget::ShowPainterWidget(TovikAppEngine& engine, QObject* parent)
    : WalkthroughStep(parent),
      m_button(shownAddButton(findNamed(mainWindow(engine), QStringLiteral("painterToolButton"))))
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

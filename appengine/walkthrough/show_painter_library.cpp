#include "appengine/walkthrough/show_painter_library.h"

#include <QEvent>
#include <QWidget>

ShowPainterLibrary::ShowPainterLibrary(TovikAppEngine& engine, const QString& buttonName,
                                       const QString& libraryName, QObject* parent)
    : WalkthroughStep(parent), m_engine(engine),
      m_painter(findFirstInheriting(mainWindow(engine), "PainterWidget"))
{
    if (!m_painter)
        return;
    // The panel lives above the engine: its main page is asked for through its meta-object.
    QMetaObject::invokeMethod(m_painter.data(), "showMainPage", Qt::DirectConnection);
    m_button = findNamed(m_painter.data(), buttonName);
    m_library = findNamed(m_painter.data(), libraryName);
}

ShowPainterLibrary::~ShowPainterLibrary() = default;

QWidget* ShowPainterLibrary::targetWidget() const
{
    return m_button.data();
}

WalkthroughAlignment ShowPainterLibrary::toolTipAlignment() const
{
    return WalkthroughAlign::pack(WalkthroughAlign::End, WalkthroughAlign::Centre);
}

WalkthroughAlignment ShowPainterLibrary::targetAnchor() const
{
    return WalkthroughAlign::pack(WalkthroughAlign::Start, WalkthroughAlign::Centre);
}

bool ShowPainterLibrary::handleEvent(QObject* receiver, QEvent* event)
{
    if (!receiver)
        return false;
    if (event->type() == QEvent::Show && m_library && receiver == m_library.data()) {
        m_libraryShown = true;
        emit completed();
    } else if (event->type() == QEvent::Hide && m_painter && receiver == m_painter.data() &&
               !m_libraryShown) {
        onPainterHidden();
    }
    return false;
}

void ShowPainterLibrary::onPainterHidden() {}

#include "appengine/walkthrough/activate_space_painter.h"

#include "appengine/space_painter_state.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_state_machine.h"

#include <QAbstractButton>
#include <QEvent>

ActivateSpacePainter::ActivateSpacePainter(TovikAppEngine& engine, QObject* parent)
    : TargetedWalkthroughStep(0x0102, 0x0100, parent), m_engine(engine),
      m_painter(findFirstInheriting(mainWindow(engine), "PainterWidget"))
{
    if (!m_painter)
        return;
    QMetaObject::invokeMethod(m_painter.data(), "showMainPage", Qt::DirectConnection);
    auto* button = qobject_cast<QAbstractButton*>(
        findNamed(m_painter.data(), QStringLiteral("spacePainterButton")));
    setTarget(button);
    if (button)
        connect(button, &QAbstractButton::clicked, this, &WalkthroughStep::completed);
}

ActivateSpacePainter::~ActivateSpacePainter() = default;

QString ActivateSpacePainter::title() const
{
    return tr("Click Space.");
}

bool ActivateSpacePainter::handleEvent(QObject* receiver, QEvent* event)
{
    if (event->type() == QEvent::Hide && m_painter && receiver == m_painter.data() &&
        !m_engine.stateMachine().spacePainter()->active())
        emit cancelled();
    return false;
}

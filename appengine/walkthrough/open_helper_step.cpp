#include "appengine/walkthrough/open_helper_step.h"

#include <QEvent>
#include <QWidget>

OpenHelperStep::OpenHelperStep(TovikAppEngine& engine, const QString& buttonName,
                               const char* helperClass, QObject* parent)
    : TargetedWalkthroughStep(0x0201, 0x0001, parent), m_helperClass(helperClass)
{
    setTarget(findNamed(mainWindow(engine), buttonName));
}

OpenHelperStep::~OpenHelperStep() = default;

bool OpenHelperStep::handleEvent(QObject* receiver, QEvent* event)
{
    if (event->type() == QEvent::Show && receiver &&
        m_helperClass == receiver->metaObject()->className())
        emit completed();
    return false;
}

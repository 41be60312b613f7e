#include "appengine/walkthrough/walkthrough_step.h"

#include "appengine/engine_service.h"
#include "appengine/tovik_app_engine.h"

#include <QMetaMethod>
#include <QWidget>

namespace {

// The engine member that holds the main window.
constexpr int walkthroughMainWindowMember = 98;

} // namespace

WalkthroughStep::WalkthroughStep(QObject* parent) : QObject(parent) {}

WalkthroughStep::~WalkthroughStep() = default;

QRect WalkthroughStep::targetRect() const
{
    return QRect();
}

QString WalkthroughStep::text() const
{
    return QString();
}

bool WalkthroughStep::handleEvent(QObject* receiver, QEvent* event)
{
    Q_UNUSED(receiver)
    Q_UNUSED(event)
    return false;
}

QWidget* WalkthroughStep::mainWindow(const TovikAppEngine& engine)
{
    EngineService* window = engine.service(walkthroughMainWindowMember);
    QObject* object = window ? window->object() : nullptr;
    return object && object->isWidgetType() ? static_cast<QWidget*>(object) : nullptr;
}

QWidget* WalkthroughStep::findFirstInheriting(const QObject* root, const char* className)
{
    if (!root)
        return nullptr;
    const QList<QWidget*> widgets = root->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (widget->inherits(className))
            return widget;
    }
    return nullptr;
}

QWidget* WalkthroughStep::findNamed(const QObject* root, const QString& name)
{
    return root ? root->findChild<QWidget*>(name) : nullptr;
}

bool WalkthroughStep::connectSignalByName(QObject* sender, const char* signalName,
                                          QObject* receiver, const char* method)
{
    if (!sender || !receiver)
        return false;
    const int methodIndex = receiver->metaObject()->indexOfMethod(method);
    if (methodIndex < 0)
        return false;
    const QMetaObject* meta = sender->metaObject();
    for (int index = 0; index < meta->methodCount(); ++index) {
        const QMetaMethod signal = meta->method(index);
        if (signal.methodType() == QMetaMethod::Signal && signal.name() == signalName)
            return bool(QObject::connect(sender, signal, receiver,
                                         receiver->metaObject()->method(methodIndex)));
    }
    return false;
}

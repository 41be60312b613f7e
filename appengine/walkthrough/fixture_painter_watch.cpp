#include "appengine/walkthrough/fixture_painter_watch.h"

#include "appengine/engine_service.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/walkthrough/walkthrough_step.h"

#include <QByteArray>
#include <QObject>

namespace {

constexpr int walkthroughFixturePainterMember = 32;

QObject* fixturePainter(const TovikAppEngine& engine)
{
    EngineService* service = engine.service(walkthroughFixturePainterMember);
    return service ? service->object() : nullptr;
}

} // namespace

bool fixturePainterAnswers(const TovikAppEngine& engine, const char* question)
{
    QObject* painter = fixturePainter(engine);
    if (!painter)
        return false;
    const QByteArray signature = QByteArray(question) + "()";
    if (painter->metaObject()->indexOfMethod(signature.constData()) < 0)
        return false;
    bool answer = false;
    const bool asked = QMetaObject::invokeMethod(painter, question, Qt::DirectConnection,
                                                 Q_RETURN_ARG(bool, answer));
    return asked && answer;
}

bool connectPolicyChanged(const TovikAppEngine& engine, QObject* receiver, const char* slot)
{
    return WalkthroughStep::connectSignalByName(fixturePainter(engine), "policyChanged", receiver,
                                                slot);
}

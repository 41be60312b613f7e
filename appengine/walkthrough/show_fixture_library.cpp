#include "appengine/walkthrough/show_fixture_library.h"

#include "appengine/engine_service.h"
#include "appengine/tovik_app_engine.h"

#include "model/fixture_model_key.h"

namespace {

constexpr int walkthroughFixturePainterMember = 32;

// Whether the engine's fixture painter is placing a fixture type now.
bool fixturePainterHasPolicy(const TovikAppEngine& engine)
{
    EngineService* service = engine.service(walkthroughFixturePainterMember);
    QObject* painter = service ? service->object() : nullptr;
    if (!painter || painter->metaObject()->indexOfMethod("currentModelKey()") < 0)
        return false;
    FixtureModelKey key;
    const bool asked = QMetaObject::invokeMethod(painter, "currentModelKey", Qt::DirectConnection,
                                                 Q_RETURN_ARG(FixtureModelKey, key));
    return asked && key.isValid();
}

} // namespace

ShowFixtureLibrary::ShowFixtureLibrary(TovikAppEngine& engine, QObject* parent)
    : ShowPainterLibrary(engine, QStringLiteral("fixturePainterButton"),
                         QStringLiteral("fixtureLibraryWidget"), parent)
{
}

ShowFixtureLibrary::~ShowFixtureLibrary() = default;

QString ShowFixtureLibrary::title() const
{
    return tr("Click Fixtures.");
}

void ShowFixtureLibrary::onPainterHidden()
{
    if (!fixturePainterHasPolicy(engine()))
        emit cancelled();
}

#include "appengine/walkthrough/show_fixture_library.h"

#include "appengine/walkthrough/fixture_painter_watch.h"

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
    if (!fixturePainterAnswers(engine(), "hasPolicy"))
        emit cancelled();
}

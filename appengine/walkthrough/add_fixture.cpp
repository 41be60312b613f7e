#include "appengine/walkthrough/add_fixture.h"

#include "appengine/object_added_transponder.h"
#include "appengine/walkthrough/fixture_painter_watch.h"

#include <QWidget>

namespace {

constexpr Archive::ArrayId walkthroughFixtureArray = 2;

} // namespace

AddFixture::AddFixture(TovikAppEngine& engine, QObject* parent)
    : TargetedWalkthroughStep(0x0000, 0x0000, parent), m_engine(engine),
      m_fixtures(ObjectAddedTransponder::forCurrentDatabase(walkthroughFixtureArray))
{
    setTarget(findFirstInheriting(mainWindow(engine), "PlanView"));
    if (m_fixtures)
        connect(m_fixtures.get(), &ObjectAddedTransponder::objectAdded, this,
                &WalkthroughStep::completed);
    connectPolicyChanged(engine, this, "onPolicyChanged()");
}

AddFixture::~AddFixture() = default;

QString AddFixture::title() const
{
    return tr("Click on the canvas to add a fixture.");
}

void AddFixture::onPolicyChanged()
{
    if (!fixturePainterAnswers(m_engine, "hasPolicy"))
        emit cancelled();
}

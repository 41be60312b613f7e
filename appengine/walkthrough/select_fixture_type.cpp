#include "appengine/walkthrough/select_fixture_type.h"

#include "appengine/walkthrough/fixture_painter_watch.h"

#include <QEvent>
#include <QWidget>

SelectFixtureType::SelectFixtureType(TovikAppEngine& engine, QObject* parent)
    : TargetedWalkthroughStep(0x0002, 0x0000, parent), m_engine(engine),
      m_painter(findFirstInheriting(mainWindow(engine), "PainterWidget"))
{
    setTarget(findNamed(m_painter.data(), QStringLiteral("fixtureLibraryWidget")));
    connectPolicyChanged(engine, this, "onPolicyChanged()");
}

SelectFixtureType::~SelectFixtureType() = default;

QString SelectFixtureType::title() const
{
    return tr("Select a fixture type.");
}

bool SelectFixtureType::handleEvent(QObject* receiver, QEvent* event)
{
    if (event->type() == QEvent::Hide && m_painter && receiver == m_painter.data() &&
        !fixturePainterAnswers(m_engine, "hasLibraryFixtureType"))
        emit cancelled();
    return false;
}

void SelectFixtureType::onPolicyChanged()
{
    if (fixturePainterAnswers(m_engine, "hasLibraryFixtureType"))
        emit completed();
}

#include "appengine/walkthrough/select_behaviour.h"

#include <QWidget>

SelectBehaviour::SelectBehaviour(TovikAppEngine& engine, QObject* parent)
    : TargetedWalkthroughStep(0x0002, 0x0000, parent),
      m_helper(findFirstInheriting(mainWindow(engine), "ConfigureTagsHelper"))
{
    if (!m_helper)
        return;
    setTarget(findFirstInheriting(m_helper.data(), "SelectBehaviourPage"));
    connectSignalByName(m_helper.data(), "pageChanged", this, "onPageChanged()");
}

SelectBehaviour::~SelectBehaviour() = default;

QString SelectBehaviour::title() const
{
    return tr("Select a behaviour for the tag set.");
}

QString SelectBehaviour::text() const
{
    return tr("There are some predefined behaviours that determine which tag is active.");
}

void SelectBehaviour::onPageChanged()
{
    QWidget* page = findFirstInheriting(m_helper.data(), "ConfigureTagSetPage");
    if (page && page->isVisible())
        emit completed();
    else
        emit cancelled();
}

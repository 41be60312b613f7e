#include "helpers/help_center_actions.h"

#include <QAction>

HelpCenterActions::HelpCenterActions(QObject* parent)
    : QObject(parent), m_browseAction(new QAction(this)), m_walkthroughsAction(new QAction(this))
{
    retranslate();
}

void HelpCenterActions::retranslate()
{
    m_browseAction->setText(tr("Browse the documentation"));
    m_walkthroughsAction->setText(tr("Walkthroughs"));
}

#include "appengine/walkthrough/targeted_walkthrough_step.h"

#include <QWidget>

TargetedWalkthroughStep::TargetedWalkthroughStep(WalkthroughAlignment toolTipAlignment,
                                                 WalkthroughAlignment targetAnchor, QObject* parent)
    : WalkthroughStep(parent), m_toolTipAlignment(toolTipAlignment), m_targetAnchor(targetAnchor)
{
}

TargetedWalkthroughStep::~TargetedWalkthroughStep() = default;

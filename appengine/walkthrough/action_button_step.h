// The walkthrough step "Click Add.": points at the first tool button that shows an action and
// completes when the action is triggered. The kinds find the action; without one the step
// points at nothing and waits.
#pragma once

#include "appengine/walkthrough/targeted_walkthrough_step.h"

class QAction;

class ActionButtonStep : public TargetedWalkthroughStep
{
    Q_OBJECT

public:
    explicit ActionButtonStep(QObject* parent = nullptr);
    ~ActionButtonStep() override;

protected:
    // Targets the action's first tool button and completes on its triggered; nothing for null.
    void watchAction(QAction* action);
};

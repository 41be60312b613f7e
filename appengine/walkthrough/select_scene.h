// "Tag scenes": select a scene in the scene tagging helper's list; a selection change completes
// the step.
#pragma once

#include "appengine/walkthrough/targeted_walkthrough_step.h"

class TovikAppEngine;

class SelectScene : public TargetedWalkthroughStep
{
    Q_OBJECT

public:
    explicit SelectScene(TovikAppEngine& engine, QObject* parent = nullptr);
    ~SelectScene() override;

    QString title() const override;
};

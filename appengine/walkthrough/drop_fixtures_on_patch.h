// "Patch a fixture": drop the dragged fixtures on the patch view. A drop on its viewport
// completes the step; a drop on any other widget ends the walkthrough and is swallowed, and so
// does any change of what the fixture painter places.
#pragma once

#include "appengine/walkthrough/targeted_walkthrough_step.h"

class TovikAppEngine;

class DropFixturesOnPatch : public TargetedWalkthroughStep
{
    Q_OBJECT

public:
    explicit DropFixturesOnPatch(TovikAppEngine& engine, QObject* parent = nullptr);
    ~DropFixturesOnPatch() override;

    QString title() const override;
    bool handleEvent(QObject* receiver, QEvent* event) override;
};

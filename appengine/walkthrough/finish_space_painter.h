// "Add a space": the finish button of the state tool bar; leaving the space painter completes it.
#pragma once

#include "appengine/walkthrough/targeted_walkthrough_step.h"

class TovikAppEngine;

class FinishSpacePainter : public TargetedWalkthroughStep
{
    Q_OBJECT

public:
    explicit FinishSpacePainter(TovikAppEngine& engine, QObject* parent = nullptr);
    ~FinishSpacePainter() override;

    QString title() const override;
};

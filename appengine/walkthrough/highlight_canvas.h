// The tour step that shows the canvas (the first `PlanView` of the main window); the user moves on
// with Next.
#pragma once

#include "appengine/walkthrough/targeted_walkthrough_step.h"

class TovikAppEngine;

class HighlightCanvas : public TargetedWalkthroughStep
{
    Q_OBJECT

public:
    explicit HighlightCanvas(TovikAppEngine& engine, QObject* parent = nullptr);
    ~HighlightCanvas() override;

    QString title() const override;
    QString text() const override;
};

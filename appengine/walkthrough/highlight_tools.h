// The tour step that shows the tools panel (the first `ContextWidget` of the main window); the user
// moves on with Next.
#pragma once

#include "appengine/walkthrough/targeted_walkthrough_step.h"

class TovikAppEngine;

class HighlightTools : public TargetedWalkthroughStep
{
    Q_OBJECT

public:
    explicit HighlightTools(TovikAppEngine& engine, QObject* parent = nullptr);
    ~HighlightTools() override;

    QString title() const override;
    QString text() const override;
};

// The tour step that shows the browser (the first `Browser` of the main window); the user moves on
// with Next.
#pragma once

#include "appengine/walkthrough/targeted_walkthrough_step.h"

class TovikAppEngine;

class HighlightBrowser : public TargetedWalkthroughStep
{
    Q_OBJECT

public:
    explicit HighlightBrowser(TovikAppEngine& engine, QObject* parent = nullptr);
    ~HighlightBrowser() override;

    QString title() const override;
    QString text() const override;
};

// The tour's last step: the home page of the tools panel, with help, suggestions and walkthroughs.
// Made, it switches the user-interface context to home so that the page is shown; the tour ends
// when the page is hidden.
#pragma once

#include "appengine/walkthrough/targeted_walkthrough_step.h"

class TovikAppEngine;

class HighlightHome : public TargetedWalkthroughStep
{
    Q_OBJECT

public:
    explicit HighlightHome(TovikAppEngine& engine, QObject* parent = nullptr);
    ~HighlightHome() override;

    QString title() const override;
    QString text() const override;
    bool handleEvent(QObject* receiver, QEvent* event) override;
};

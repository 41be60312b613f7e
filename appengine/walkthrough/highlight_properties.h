// The tour step that shows the properties panel (the first `PropertiesWidget` of the main window);
// the user moves on with Next.
#pragma once

#include "appengine/walkthrough/targeted_walkthrough_step.h"

class TovikAppEngine;

class HighlightProperties : public TargetedWalkthroughStep
{
    Q_OBJECT

public:
    explicit HighlightProperties(TovikAppEngine& engine, QObject* parent = nullptr);
    ~HighlightProperties() override;

    QString title() const override;
    QString text() const override;
};

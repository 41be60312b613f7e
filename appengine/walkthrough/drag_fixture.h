// "Patch a fixture": drag fixtures from the canvas. The painter moving existing fixtures
// completes the step; a mouse release on the canvas view before that ends the walkthrough.
#pragma once

#include "appengine/walkthrough/targeted_walkthrough_step.h"

class TovikAppEngine;

class DragFixture : public TargetedWalkthroughStep
{
    Q_OBJECT

public:
    explicit DragFixture(TovikAppEngine& engine, QObject* parent = nullptr);
    ~DragFixture() override;

    QString title() const override;
    bool handleEvent(QObject* receiver, QEvent* event) override;

private slots:
    void onPolicyChanged();

private:
    TovikAppEngine& m_engine;
};

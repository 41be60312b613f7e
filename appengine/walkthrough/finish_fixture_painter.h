// "Add a fixture": the finish button of the state tool bar; the painter left without anything
// to place completes it.
#pragma once

#include "appengine/walkthrough/targeted_walkthrough_step.h"

class TovikAppEngine;

class FinishFixturePainter : public TargetedWalkthroughStep
{
    Q_OBJECT

public:
    explicit FinishFixturePainter(TovikAppEngine& engine, QObject* parent = nullptr);
    ~FinishFixturePainter() override;

    QString title() const override;

private slots:
    void onPolicyChanged();

private:
    TovikAppEngine& m_engine;
};

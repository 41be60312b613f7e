// "Add a fixture": choose a fixture type in the painter panel's fixture library. Placing from
// the library completes the step; hiding the panel with no library type chosen ends the
// walkthrough.
#pragma once

#include "appengine/walkthrough/targeted_walkthrough_step.h"

class TovikAppEngine;

class SelectFixtureType : public TargetedWalkthroughStep
{
    Q_OBJECT

public:
    explicit SelectFixtureType(TovikAppEngine& engine, QObject* parent = nullptr);
    ~SelectFixtureType() override;

    QString title() const override;
    bool handleEvent(QObject* receiver, QEvent* event) override;

private slots:
    void onPolicyChanged();

private:
    TovikAppEngine& m_engine;
    QPointer<QWidget> m_painter;
};

// "Add a fixture": place the chosen fixture type on the canvas. A new fixture completes the
// step; the painter left without anything to place ends the walkthrough.
#pragma once

#include "appengine/walkthrough/targeted_walkthrough_step.h"

#include <memory>

class ObjectAddedTransponder;
class TovikAppEngine;

class AddFixture : public TargetedWalkthroughStep
{
    Q_OBJECT

public:
    explicit AddFixture(TovikAppEngine& engine, QObject* parent = nullptr);
    ~AddFixture() override;

    QString title() const override;

private slots:
    void onPolicyChanged();

private:
    TovikAppEngine& m_engine;
    std::unique_ptr<ObjectAddedTransponder> m_fixtures;
};

// "Add a space": draw a rectangular space on the canvas. A new space completes the step; leaving
// the space painter or turning to the freeform space painter ends the walkthrough.
#pragma once

#include "appengine/walkthrough/targeted_walkthrough_step.h"

#include <memory>

class ObjectAddedTransponder;
class TovikAppEngine;

class AddRectangularSpace : public TargetedWalkthroughStep
{
    Q_OBJECT

public:
    explicit AddRectangularSpace(TovikAppEngine& engine, QObject* parent = nullptr);
    ~AddRectangularSpace() override;

    QString title() const override;

private:
    std::unique_ptr<ObjectAddedTransponder> m_spaces;
};

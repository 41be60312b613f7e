// "Add a space": the painter panel's space button. Made, it turns the panel to its main page;
// clicking the button completes it, and hiding the panel without the space painter active ends
// the walkthrough.
#pragma once

#include "appengine/walkthrough/targeted_walkthrough_step.h"

class TovikAppEngine;

class ActivateSpacePainter : public TargetedWalkthroughStep
{
    Q_OBJECT

public:
    explicit ActivateSpacePainter(TovikAppEngine& engine, QObject* parent = nullptr);
    ~ActivateSpacePainter() override;

    QString title() const override;
    bool handleEvent(QObject* receiver, QEvent* event) override;

private:
    TovikAppEngine& m_engine;
    QPointer<QWidget> m_painter;
};

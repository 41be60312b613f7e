// "Add a scene": choose a scene type in the painter panel's scene library. A chosen type
// completes the step; hiding the panel with no type chosen ends the walkthrough.
#pragma once

#include "appengine/walkthrough/targeted_walkthrough_step.h"

class TovikAppEngine;

class ActivateScenePainter : public TargetedWalkthroughStep
{
    Q_OBJECT

public:
    explicit ActivateScenePainter(TovikAppEngine& engine, QObject* parent = nullptr);
    ~ActivateScenePainter() override;

    QString title() const override;
    bool handleEvent(QObject* receiver, QEvent* event) override;

private slots:
    void onSceneTypeChanged();

private:
    TovikAppEngine& m_engine;
    QPointer<QWidget> m_painter;
};

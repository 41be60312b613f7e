// "Add a scene": place the chosen scene type on the canvas. A new scene completes the step; the
// scene painter turning to no scene type ends the walkthrough.
#pragma once

#include "appengine/walkthrough/targeted_walkthrough_step.h"

#include <memory>

class ObjectAddedTransponder;
class TovikAppEngine;

class AddScene : public TargetedWalkthroughStep
{
    Q_OBJECT

public:
    explicit AddScene(TovikAppEngine& engine, QObject* parent = nullptr);
    ~AddScene() override;

    QString title() const override;

private slots:
    void onSceneTypeChanged();

private:
    TovikAppEngine& m_engine;
    std::unique_ptr<ObjectAddedTransponder> m_scenes;
};

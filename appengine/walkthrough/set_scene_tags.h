// "Tag scenes": give the selected scene a tag in the scene tagging helper's tag grid. The first
// commit that changes the tags of some scene completes the step.
#pragma once

#include "appengine/walkthrough/targeted_walkthrough_step.h"

#include <memory>

namespace Archive {
class ArrayChangeSignal;
class ArrayTransponder;
} // namespace Archive

class TovikAppEngine;

class SetSceneTags : public TargetedWalkthroughStep
{
    Q_OBJECT

public:
    explicit SetSceneTags(TovikAppEngine& engine, QObject* parent = nullptr);
    ~SetSceneTags() override;

    QString title() const override;

    // Whether the change set holds a scene whose tag bits differ between its two versions.
    static bool changesSceneTags(const Archive::ArrayChangeSignal& change);

private:
    std::unique_ptr<Archive::ArrayTransponder> m_scenes;
};

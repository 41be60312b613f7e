// "Set Scene Fade Time": the fade time of the selected scenes (the scene property model's fade
// field), given in milliseconds. Static and off scenes store hundredths of a second (truncated),
// Dynamic scenes store milliseconds in their timeline (above a day: 0); Timeline scenes are not
// affected. Scenes whose fade already has the value are left out; with none left the command is
// not pushed. Redo and undo exchange the stored fades with the scenes' and rebuild the
// timelines whose fade changed. Successive fade edits of the same scenes merge.
#pragma once

#include "commands/exchange_command.h"

#include "archive/object_base.h"

#include "zelkor_core/containers/bitvector.h"

#include <map>

struct SceneFadeTargets
{
    // Static scene id -> fade time in hundredths of a second.
    std::map<Archive::ObjectId, int> staticFades;
    // Timeline id -> fade time in milliseconds.
    std::map<Archive::ObjectId, int> timelineFades;
};

class SetSceneFadeTimeCommand : public ExchangeCommand<SceneFadeTargets>
{
public:
    SetSceneFadeTimeCommand(const bitvector& scenes, int fadeTime);
    ~SetSceneFadeTimeCommand() override;

    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;
    bool prepare() override;

    const SceneFadeTargets& targets() const { return stored(); }

protected:
    void exchange(SceneFadeTargets& targets, TimelineBuilder::OperationsMap& rebuilds) override;
};

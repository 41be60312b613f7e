// "Modify Timeline Element" (or the caller's text): gives elements new values. An element that
// starts needing a frame array gets one (the same one again on every later redo), one that
// stops needing it has it removed and held, after the running builds. Redo and undo exchange
// the stored values with the elements', moving the look usage and GUI feature use along.
#pragma once

#include "commands/timeline_el_command.h"

#include "model/programming/frame_array.h"
#include "model/programming/timeline_el.h"

#include "archive/const_object_ptr.h"
#include "archive/object_ptr.h"

class ModifyTimelineElCommand : public TimelineElCommand
{
public:
    using Values = std::map<std::uint32_t, TimelineEl>;

    // An empty text gives "Modify Timeline Element".
    ModifyTimelineElCommand(Archive::ObjectId timeline, const Values& values, const QString& text,
                            int mergeKey, QUndoCommand* parent = nullptr);
    ~ModifyTimelineElCommand() override;

    int id() const override;
    bool prepare() override;

protected:
    void beforeExecute() override;
    void doRedo() override;
    void doUndo() override;
    void notify(TimelineElEditCallbackInterface& listener) override;

private:
    void exchange();

    Values m_values;
    std::map<std::uint32_t, Archive::ConstObjectPtr<FrameArray>> m_heldFrameArrays;
    bool m_wait = false;
};

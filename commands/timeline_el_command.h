// The base of the timeline element commands: the timeline they edit, the merge key that the
// timeline editor hands out (-1: never merge), the rebuild codes the edit collects and the
// editor's row model that hears about every execution. Around each execution the listener sees
// setEditing(true), the subclass's report (after the commit) and setEditing(false), also when
// the timeline is gone or the edit failed. After the commit the collected codes go to the build
// queue for the timeline.
#pragma once

#include "zelkor_widgets/archive_command.h"

#include "model/programming/timeline_builder_operations.h"
#include "model/programming/timeline_el_edit_callback_interface.h"

#include "archive/const_object_ptr.h"
#include "archive/object_base.h"
#include "archive/object_ptr.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

class Timeline;
class TimelineEl;

class TimelineElCommand : public ArchiveCommand
{
public:
    // Element number -> time in milliseconds.
    using Times = std::map<std::uint32_t, std::int32_t>;

    TimelineElCommand(const QString& text, Archive::ObjectId timeline, int mergeKey,
                      QUndoCommand* parent);
    ~TimelineElCommand() override;

    // Not owned; null notifies nobody.
    void setListener(TimelineElEditCallbackInterface* listener) { m_listener = listener; }
    TimelineElEditCallbackInterface* listener() const { return m_listener; }
    Archive::ObjectId timelineId() const { return m_timeline; }
    int mergeKey() const { return m_mergeKey; }

    // Same timeline and the same merge key (not -1); nothing is copied, so the surviving
    // command undoes to the state before the first of the merged edits.
    bool mergeWith(const QUndoCommand* other) override;

    // Waits for the frame-array builds in progress before an execution removes frame arrays
    // (the builders write them); BuildTask's wait unless a test installs another.
    static std::function<void()> waitForBuilds;

protected:
    void beforeExecute() override;
    void afterCommit() override;
    void afterExecute() override;
    // The subclass's report, after a committed execution.
    virtual void notify(TimelineElEditCallbackInterface& listener) = 0;

    // Whether the execution about to run, or running, is an undo (the last run was a redo).
    bool undoing() const { return state == 1; }
    // A new frame array for the element's used object, added to the project; its id.
    static std::int32_t addFrameArray(const TimelineEl& element,
                                      TimelineBuilder::Operations& codes);

    // The timeline for writing in the open transaction; null when it does not exist.
    Archive::ObjectPtr<Timeline> editTimeline() const;
    // After an execution's times are written: a later end lengthens the timeline, so the
    // length from before the previous execution comes back (an undo gives the timeline the
    // length it had before the edit, a redo the one the edit gave it), never below the last
    // element's end; the length from before this execution is kept for the next one.
    void exchangeLength(Timeline& timeline, std::int32_t lengthBefore);

    TimelineBuilder::Operations operations;

private:
    Archive::ObjectId m_timeline;
    int m_mergeKey;
    TimelineElEditCallbackInterface* m_listener = nullptr;
    std::optional<std::int32_t> m_pendingLength;
};

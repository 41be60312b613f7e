// The base of the commands that make one new scene at a place on the plan ("Create Scene",
// "Copy Scene"). Refused before the push when the scene array, or the timeline array (Dynamic
// and Timeline scenes) or the static-scene array (Static scenes), is full, for a kind that is
// not creatable, and by the subclass's own check. The first redo makes the scene and records
// what changed; undo and redo swap the record, so a redo brings the same id back. The first
// execution selects the new scene alone; undo first takes it out of the selection and out of
// the timeline element painter. Every execution queues the rebuilds the first one collected.
#pragma once

#include "commands/tovik_undo_command.h"

#include "model/space_location.h"

#include "archive/object_base.h"

#include <cstdint>

class AbstractCreateSceneCommand : public TovikUndoCommand
{
public:
    ~AbstractCreateSceneCommand() override;

    bool prepare() override;
    // INVALID_OBJECT until the first redo.
    Archive::ObjectId createdScene() const { return m_createdScene; }
    std::uint8_t sceneKind() const { return m_sceneKind; }
    const TimelineBuilder::OperationsMap& rebuilds() const { return m_rebuilds; }

protected:
    AbstractCreateSceneCommand(const QString& text, std::uint8_t kind,
                               const SpaceLocation& location, TovikAppEngine& engine);

    // A further check of prepare, after the capacities.
    virtual bool canCreateScene();
    // After the first execution committed and selected the scene.
    virtual void onSceneCreation(Archive::ObjectId scene);
    // Makes the scene inside the open transaction; its id, or INVALID_OBJECT.
    virtual Archive::ObjectId createScene(std::uint8_t kind, const SpaceLocation& location,
                                          TimelineBuilder::OperationsMap& rebuilds) = 0;

    // Posts ObjectCreatedEvent for the scene.
    void postSceneCreated(Archive::ObjectId scene) const;

    void doRedo() override;
    void doUndo() override;
    void beforeExecute() override;
    void afterCommit() override;
    void onFailure() override;

private:
    void execute();

    Archive::ObjectId m_createdScene = Archive::INVALID_OBJECT;
    std::uint8_t m_sceneKind;
    SpaceLocation m_location;
    TimelineBuilder::OperationsMap m_rebuilds;
};

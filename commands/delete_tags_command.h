// Deletes tags with their scheduled events and their use on objects and stations ("Delete Tags",
// "Delete Tag" for one), resets the interactions that named them, clears the events of a tag
// that became its set's default and rebuilds every set concerned. Each set keeps at least two
// tags. The first execution runs the tag operations; undo and redo swap recorded versions.
#pragma once

#include "commands/tovik_undo_command.h"

#include "zelkor_core/containers/bitvector.h"

#include <cstdint>
#include <map>

class DeleteTagsCommand : public TovikUndoCommand
{
public:
    DeleteTagsCommand(const bitvector& tagIds, TovikAppEngine& engine,
                      QUndoCommand* parent = nullptr);
    DeleteTagsCommand(std::uint32_t tagId, TovikAppEngine& engine, QUndoCommand* parent = nullptr);
    ~DeleteTagsCommand() override;

    // Drops ids that name no tag of a set; false when none is left or a set would keep fewer
    // than two tags.
    bool prepare() override;

    const bitvector& tags() const { return m_tags; }

protected:
    void doRedo() override;
    void doUndo() override;
    void afterCommit() override;

private:
    DeleteTagsCommand(const bitvector& tagIds, const QString& text, TovikAppEngine& engine,
                      QUndoCommand* parent);
    void deleteTags();

    bitvector m_tags;
    // Tag set id -> the selected tags of that set.
    std::map<std::uint32_t, bitvector> m_tagsBySet;
};

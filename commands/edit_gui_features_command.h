// "Edit Features": changes the project's feature switches. Per feature that really changes it
// keeps the state to write; redo and undo are the same exchange of kept and stored states. It
// notifies nobody itself: the GUI feature manager follows the database's change signal of the
// switches object. Not mergeable.
#pragma once

#include "zelkor_widgets/archive_command.h"

#include <boost/dynamic_bitset.hpp>

#include <cstdint>
#include <map>

class EditGuiFeaturesCommand : public ArchiveCommand
{
public:
    using FeatureBits = boost::dynamic_bitset<std::uint64_t>;

    EditGuiFeaturesCommand(int feature, int state, QUndoCommand* parent = nullptr);
    // Every feature whose bit is set.
    EditGuiFeaturesCommand(const FeatureBits& features, int state, QUndoCommand* parent = nullptr);
    ~EditGuiFeaturesCommand() override;

    // Something changes and the command is allowed.
    bool prepare() override;
    virtual bool isAllowed() const;

    // Feature -> state; before the first execution the states to write.
    const std::map<int, int>& changes() const { return m_changes; }

protected:
    void doRedo() override;
    void doUndo() override;

private:
    void record(int feature, int state);

    std::map<int, int> m_changes;
};

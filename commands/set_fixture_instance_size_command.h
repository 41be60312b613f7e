// "Set Fixture Position" from the size fields of the fixture panel: sets the width and/or the
// height of placed fixtures (an absent dimension keeps each instance's own), re-mapping the
// fixture samplers of their spaces on every step. Merges with the next size command of the same
// instances.
#pragma once

#include "commands/exchange_command.h"

#include "zelkor_core/containers/bitvector.h"

#include "archive/object_key.h"

#include <map>
#include <optional>
#include <utility>

class SetFixtureInstanceSizeCommand
    : public ExchangeCommand<std::map<Archive::ObjectId, std::pair<int, int>>>
{
public:
    using SizeMap = std::map<Archive::ObjectId, std::pair<int, int>>;

    SetFixtureInstanceSizeCommand(const bitvector& instances, std::optional<int> width,
                                  std::optional<int> height);
    ~SetFixtureInstanceSizeCommand() override;

    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;
    bool prepare() override;

    // Per instance the (width, height) that the next step writes.
    const SizeMap& sizes() const { return stored(); }

protected:
    void exchange(SizeMap& values, TimelineBuilder::OperationsMap& rebuilds) override;

private:
    bitvector m_spaces;
};

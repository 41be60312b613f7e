// "Set DALI Minimum Colour Temperature" or "Set DALI Maximum Colour Temperature": sets one end
// of the colour-temperature range of DALI fixtures, moving the other end along where the range
// would invert. The end not given is passed as `notGiven`. Commands with the same merge key
// (never -1) on the same fixtures merge.
#pragma once

#include "commands/exchange_command.h"

#include "zelkor_core/containers/bitvector.h"

#include "archive/object_key.h"

#include <map>
#include <utility>

class SetDaliMinMaxCtCommand
    : public ExchangeCommand<std::map<Archive::ObjectId, std::pair<int, int>>>
{
public:
    using RangeMap = std::map<Archive::ObjectId, std::pair<int, int>>;
    static constexpr int notGiven = 1000001;

    // range: (minimum, maximum), one of them normally notGiven.
    SetDaliMinMaxCtCommand(const bitvector& fixtures, const std::pair<int, int>& range,
                           int mergeKey = -1, QUndoCommand* parent = nullptr);
    ~SetDaliMinMaxCtCommand() override;

    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;
    bool prepare() override;

    // Per fixture the (minimum, maximum) that the next step writes.
    const RangeMap& ranges() const { return stored(); }

protected:
    void exchange(RangeMap& values, TimelineBuilder::OperationsMap& rebuilds) override;

private:
    int m_mergeKey;
};

// Which targets each output (0 to 15) of a connected Orlume network drives. Nothing in this
// program reads the assignments beyond loading, copying and saving them.
//
// Kept sorted by output, then target; a target occurs in at most one entry and never has kind
// 0. Stored as a vector (block 6) of (output, target) pairs (block 16); archives up to version
// 600 store an array (block 34) of one target per output instead.
#pragma once

#include "model/orlume_output_target.h"

#include "archive/object_base.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class OrlumeOutputs : public Archive::ObjectBase
{
public:
    struct Assignment
    {
        std::uint8_t output = 0;
        OrlumeOutputTarget target;

        bool operator==(const Assignment& other) const
        {
            return output == other.output && target == other.target;
        }
        bool operator<(const Assignment& other) const
        {
            return output != other.output ? output < other.output : target < other.target;
        }
    };
    using Assignments = std::vector<Assignment>;
    using Range = std::pair<Assignments::const_iterator, Assignments::const_iterator>;
    using TargetPredicate = std::function<bool(const OrlumeOutputTarget&)>;

    static int staticTypeCode() { return 650; }
    static constexpr std::uint8_t outputCount = 16;
    // The last archive version that stores one target per output.
    static constexpr std::uint16_t lastVersionWithOutputArray = 600;

    const Assignments& assignments() const { return m_assignments; }

    // Moves the target to the output (a target of kind 0 changes nothing).
    void assign(std::uint8_t output, const OrlumeOutputTarget& target);
    void removeTarget(const OrlumeOutputTarget& target);
    void removeTargetsIf(const TargetPredicate& predicate);
    bool anyTarget(const TargetPredicate& predicate) const;
    // The entries of one output, in order.
    Range targetsOf(std::uint8_t output) const;
    std::size_t targetCount(std::uint8_t output) const;
    std::optional<std::uint8_t> outputOf(const OrlumeOutputTarget& target) const;
    // The number of entries from the first entry of the output to the target's entry.
    std::optional<std::ptrdiff_t> indexWithin(const OrlumeOutputTarget& target,
                                              std::uint8_t output) const;
    void clear() { m_assignments.clear(); }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    OrlumeOutputs* clone() const override;

private:
    Assignments::const_iterator findTarget(const OrlumeOutputTarget& target) const;
    void readOutputArray(InStream& in);

    Assignments m_assignments;
};

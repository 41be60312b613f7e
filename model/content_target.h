// A content target of a video composition: a region of the output that plays content, with a
// few stored settings and up to eight instances numbered 0 to 7. Stored as a tagged block
// (code 253) inside its composition.
#pragma once

#include "model/content_target_instance.h"
#include "model/zrm_target_base.h"

#include <cstdint>
#include <map>
#include <optional>

class ContentTarget : public ZrmTargetBase
{
public:
    using Instances = std::map<std::uint8_t, ContentTargetInstance>;

    static constexpr int staticTypeCode() { return 253; }
    // The instance numbers that addInstance hands out: 0 to maxInstances - 1.
    static constexpr int maxInstances = 8;
    // The answer of the first/last/next/previous questions when there is no instance.
    static constexpr std::uint32_t noInstance = 0xFFFFFFFFu;

    bool optionFlag1 = false;
    bool optionFlag2 = false;
    std::uint32_t optionValue = 0;
    std::uint8_t optionByte = 1;
    Instances instances;

    // Inserts a new instance under the lowest free number from 0 to 7 and answers it; -1 when
    // all eight are taken.
    int addInstance();
    // Inserts under a free number; false when the number is taken.
    bool insertInstance(std::uint8_t number, const ContentTargetInstance& instance);
    void removeInstance(std::uint8_t number) { instances.erase(number); }
    bool containsInstance(std::uint8_t number) const { return instances.count(number) != 0; }
    std::optional<ContentTargetInstance> instance(std::uint8_t number) const;

    std::uint32_t firstInstance() const;
    std::uint32_t lastInstance() const;
    // The smallest number above, the largest number below.
    std::uint32_t nextInstance(std::uint8_t number) const;
    std::uint32_t previousInstance(std::uint8_t number) const;

    bool operator==(const ContentTarget& other) const;
    bool operator!=(const ContentTarget& other) const { return !(*this == other); }

    void write(OutStream& out) const;
    // Reads over the target: fields that the archive version does not store keep their values.
    // Versions up to 149 stored the rotation in turns, up to 174 the centre; versions up to 119
    // have no settings, 173 and below no mask.
    void read(InStream& in);
};

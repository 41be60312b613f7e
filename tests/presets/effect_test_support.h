// Test doubles of the effect modules' surroundings: a look builder that records what it is
// offered, fixture model elements with chosen channel parts and ranges, timeline elements
// carrying a payload, and the five words of a look element for comparing against tables written
// out by hand.
#pragma once

#include "programming/presets/abstract_look_builder.h"

#include "model/fixture_model_element.h"
#include "model/param_range.h"
#include "model/parameter.h"
#include "model/programming/lkel.h"
#include "model/programming/look_sequence.h"
#include "model/programming/timeline_fragment.h"

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <utility>
#include <vector>

namespace EffectTest {

class RecordingLookBuilder final : public TimelineBuilder::AbstractLookBuilder
{
public:
    struct Start
    {
        Lkel lkel;
        std::int32_t length = 0;
    };

    void addStart(const Lkel& lkel, std::int32_t length) override
    {
        starts.push_back({lkel, length});
    }
    int addSequence(LookSequence sequence) override
    {
        sequences.push_back(std::move(sequence));
        return int(sequences.size()) - 1;
    }

    std::vector<Start> starts;
    std::vector<LookSequence> sequences;
};

// The stored words of a look element: element word, effect word, data word, fade and delay code.
struct LkelWords
{
    std::uint64_t element = 0;
    std::uint32_t effect = 0;
    std::uint32_t data = 0;
    std::uint16_t fade = 0;
    std::uint16_t delay = 0;

    bool operator==(const LkelWords& other) const
    {
        return element == other.element && effect == other.effect && data == other.data &&
               fade == other.fade && delay == other.delay;
    }
};

inline std::ostream& operator<<(std::ostream& out, const LkelWords& words)
{
    return out << std::hex << "{0x" << words.element << ", 0x" << words.effect << ", 0x"
               << words.data << ", 0x" << words.fade << ", 0x" << words.delay << "}" << std::dec;
}

inline LkelWords wordsOf(const Lkel& lkel)
{
    return {lkel.elementWord(), lkel.effectWord(), lkel.getData(), lkel.fadeTimeCode(),
            lkel.delayTimeCode()};
}

inline std::vector<LkelWords> wordsOf(const RecordingLookBuilder& builder)
{
    std::vector<LkelWords> words;
    for (const RecordingLookBuilder::Start& start : builder.starts)
        words.push_back(wordsOf(start.lkel));
    return words;
}

// One channel part of a model element: a single range from..to with the range flags.
struct PartRange
{
    std::uint32_t part = 0;
    std::uint16_t from = 0;
    std::uint16_t to = 255;
    std::uint16_t flags = ParamRange::Proportional;
};

inline FixtureModelElement modelElement(std::uint16_t flags, std::initializer_list<PartRange> parts)
{
    FixtureModelElement element;
    element.flags = flags;
    for (const PartRange& part : parts) {
        Parameter parameter;
        parameter.type = Parameter::Ltp8Bit;
        parameter.ranges = {ParamRange(part.from, part.to, QString(), part.flags)};
        element.parameters[part.part] = parameter;
    }
    return element;
}

// Intensity, cyan, magenta, yellow and colour temperature, each 0..255.
inline FixtureModelElement colourAndWhiteElement()
{
    return modelElement(FixtureModelElement::ColourMixing | FixtureModelElement::TunableWhite,
                        {{0}, {1}, {2}, {3}, {4}});
}

// Intensity alone.
inline FixtureModelElement dimmerElement()
{
    return modelElement(0, {{0}});
}

// A timeline element of the type, from start to end ms, on the layer; `fill` edits its payload.
template <class Record, class Fill>
TimelineFragment effectElement(std::int32_t type, std::int32_t start, std::int32_t end,
                               std::int32_t layer, Fill fill)
{
    TimelineFragment element;
    element.start = start;
    element.end = end;
    TimelineEl& el = element.getTimelineEl();
    el.xfadePath = layer;
    el.setType(type);
    fill(*el.value.template recordAs<Record>());
    return element;
}

} // namespace EffectTest

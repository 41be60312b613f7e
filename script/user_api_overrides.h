// User overrides: fixed intensity and colour values put on a fixture, a group, a space or a set
// of fixtures by any caller of the user command layer, on top of whatever plays, until they are
// cleared. The engine holds and applies them; this layer converts the callers' encoded channel
// values to engine levels, picks the engine call by target kind, finds the crossfade path by
// name and logs one line (category "Controller API", level "Verbose"; clears "Normal").
#pragma once

#include "script/lua/user_api_caller.h"

#include "zelkor_core/containers/bitvector.h"

#include <QByteArray>

#include <cstdint>

namespace UserApi {

// The kind of an override's target; any value other than group and space means fixture.
enum class OverrideKind : std::uint8_t { Fixture = 0, Group = 1, Space = 2 };

// The caller's five channel values. Each is encoded: negative, not overridden; bit 29 set, the
// special level (the engine's -2, logged "x"); bit 30 set, a 16-bit level in the low 16 bits;
// otherwise an 8-bit level in the low 8 bits.
struct OverrideChannels
{
    std::int32_t intensity = -1;
    std::int32_t red = -1;
    std::int32_t green = -1;
    std::int32_t blue = -1;
    std::int32_t temperature = -1;
};

enum class OverrideResult : int {
    Applied = 0,
    // The fixture does not exist, the group has no fixtures or a fixture of the set is missing.
    NothingToApply = 1,
    // Only fixtures can be overridden as a set.
    NotASetTarget = 2,
};

// One channel value as an engine level: 16.16 from 0 to 0x10000, -1 not overridden, -2 the
// special level.
std::int32_t overrideLevel(std::int32_t encoded);

// "fixture 7", "group 3", "space 2"; number 0 reads "fixtures", "groups", "spaces".
QByteArray describeOverrideTarget(OverrideKind kind, std::uint32_t number);

// Target: a target id (std::uint32_t) or a set of fixture ids (bitvector, taken over by the
// call). The number is the one the user knows, used in the log. A crossfade path name (null or
// empty for none) selects the first path of that name ignoring case. The last flag has no
// effect.
template <typename Target>
OverrideResult setOverride(Target target, OverrideKind kind, std::uint32_t number,
                           const OverrideChannels& channels, std::int32_t fade,
                           const char* crossfadePath, Caller caller, bool flag = false);
extern template OverrideResult setOverride<std::uint32_t>(std::uint32_t, OverrideKind,
                                                          std::uint32_t, const OverrideChannels&,
                                                          std::int32_t, const char*, Caller, bool);
extern template OverrideResult setOverride<bitvector>(bitvector, OverrideKind, std::uint32_t,
                                                      const OverrideChannels&, std::int32_t,
                                                      const char*, Caller, bool);

// Target id -1 clears every override; otherwise the target's own, logged only when the engine
// cleared something.
void clearOverride(std::int32_t targetId, OverrideKind kind, std::uint32_t number,
                   std::int32_t fade, Caller caller);

} // namespace UserApi

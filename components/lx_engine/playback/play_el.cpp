#include "components/lx_engine/playback/play_el.h"

#include "components/lx_engine/playback/engine_capacities.h"
#include "components/lx_engine/playback/fixed_point.h"
#include "components/lx_engine/playback/play_param_base.h"
#include "components/lx_engine/playback/playback_base.h"
#include "components/lx_engine/playback/playback_engine.h"

#include "model/programming/crossfade_path.h"

#include "zelkor_core/assertions.h"

#include <algorithm>

namespace {

// The progress of a fade running since `elapsed` centisecs, 0 to 0x10000.
std::int64_t fadeFraction(std::int32_t elapsed, std::int32_t fade)
{
    return (std::int64_t(elapsed) << 16) / fade;
}

} // namespace

PlayEl::~PlayEl() = default;

void PlayEl::placeholder()
{
    reportAssertionFailure("Trap: 'true' is TRUE", 28, "playback/playel");
}

std::int64_t PlayEl::pathBeyondTable(std::int64_t fraction)
{
    reportError("Assert: 'p < Pendax::MAX_CROSSFADEPATH_OBJECTS' is FALSE", 688,
                "components/lx_engine/playback/playback_engine");
    return fraction;
}

std::int64_t PlayEl::pathMix(std::uint32_t path, std::int64_t from, std::int64_t to,
                             std::int64_t fraction) const
{
    return from + scaleFixed(to - from, pathLookup(path, fraction));
}

bool PlayEl::modify(std::int32_t& out, std::int32_t& fraction, std::int32_t a, std::int32_t b,
                    std::int32_t path)
{
    markContributed();
    const std::int32_t elapsed = now() - startTime;
    if (elapsed < 0) {
        out = a;
        return true;
    }
    if (elapsed < fadeTime) {
        const std::int64_t g = fadeFraction(elapsed, fadeTime);
        fraction = std::int32_t(fullFraction - g);
        const std::uint32_t p = path != 0 ? std::uint32_t(path) : getPath();
        // Limited at both ends: an overshooting path must not wrap a channel value.
        out = std::int32_t(std::clamp<std::int64_t>(pathMix(p, b, a, fullFraction - g), 0, 0xFFFF));
        return true;
    }
    out = b;
    return false;
}

std::int32_t PlayEl::modifyFraction(bool&)
{
    markContributed();
    const std::int32_t elapsed = now() - startTime;
    std::int64_t progress = 0;
    if (elapsed >= 0)
        progress = elapsed < fadeTime ? fadeFraction(elapsed, fadeTime) : fullFraction;
    return std::int32_t(getState() == Releasing ? fullFraction - progress : progress);
}

std::int32_t PlayEl::getReleaseVal()
{
    return 0;
}

void PlayEl::takeDefaultPath(const PlayParamBase& param)
{
    setPath(param.defaultPath());
}

bool PlayEl::refreshFinished(PlayParamBase&)
{
    return true;
}

void PlayEl::setTiming(std::uint32_t, const PlayParamBase& param, std::int32_t time,
                       std::int32_t fade, std::int32_t delay, std::uint32_t path)
{
    startTime = time + delay;
    fadeTime = fade;
    setPath(path);
    if (getPath() == 0) {
        setFlag(AutoPath);
        setPath(param.defaultPath());
    }
}

void PlayEl::kill()
{
    setState(Finished);
}

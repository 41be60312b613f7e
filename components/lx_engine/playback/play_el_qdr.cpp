#include "components/lx_engine/playback/play_el_qdr.h"

#include "components/lx_engine/playback/add_look_data.h"
#include "components/lx_engine/playback/fixed_point.h"
#include "components/lx_engine/playback/play_fix_element.h"
#include "components/lx_engine/playback/play_param_base.h"
#include "components/lx_engine/playback/playback_base.h"
#include "components/lx_engine/playback/playback_engine.h"

#include "model/fixture_model.h"
#include "model/programming/fx_table.h"
#include "model/programming/lkel.h"

#include "zelkor_core/assertions.h"

#include <algorithm>

namespace {

enum PathIndex : std::uint32_t {
    LinearPath = 1,
    StartPath = 2,
    EndPath = 3,
    ColourAtStartPath = 8,
    ColourAtEndPath = 9,
    IntensityAtStartPath = 10,
    IntensityAtEndPath = 11,
    ColourFirstPath = 12,
    IntensityFirstPath = 13
};

constexpr std::uint32_t intensityFunction = 0;

bool isColourFunction(std::uint32_t functionId)
{
    return functionId >= 1 && functionId <= 4;
}

} // namespace

std::uint32_t PlayElQdr::pathForFunction(std::uint32_t functionId, std::uint32_t path)
{
    static_assert(firstFunctionPath == ColourAtStartPath);
    if (functionId == intensityFunction) {
        if (path == ColourAtStartPath || path == ColourAtEndPath)
            return LinearPath;
        if (path == ColourFirstPath)
            return IntensityFirstPath;
        if (path == IntensityFirstPath)
            return ColourFirstPath;
        return path;
    }
    if (isColourFunction(functionId))
        return path == IntensityAtStartPath || path == IntensityAtEndPath ? LinearPath : path;
    return LinearPath;
}

bool PlayElQdr::followsStartKind(std::uint32_t functionId, const PlayFixElement* fixtureElement)
{
    return isColourFunction(functionId) || (fixtureElement != nullptr && fixtureElement->model &&
                                            fixtureElement->model->hasHueTable(functionId));
}

std::int32_t PlayElQdr::refusedFade()
{
    // A look element never stores a negative fade; a damaged one plays as a snap.
    reportError("Assert: 'fadeTime >= 0' is FALSE", __LINE__, "playback/playel_qdr");
    return 0;
}

void PlayElQdr::adjustPathForKind(std::uint8_t lkelType, std::uint32_t functionId,
                                  const PlayFixElement* fixtureElement, IntensityChange change)
{
    const std::uint32_t path = getPath();
    if (path == StartPath || path == EndPath || path >= ColourAtStartPath)
        return;
    if (lkelType == LKEL_VIDEO) {
        if (path == 0) {
            setFlag(AutoPath);
            setPath(LinearPath);
        }
        return;
    }
    adjustPathForStart(functionId, fixtureElement, change);
}

void PlayElQdr::adjustPathForStart(std::uint32_t functionId, const PlayFixElement* fixtureElement,
                                   IntensityChange change)
{
    const std::uint32_t path = getPath();
    if (path == StartPath || path == EndPath || path >= ColourAtStartPath)
        return;
    // The hue-table lookup only where the start kind asks it: most elements start level to level.
    if (change != IntensityChange::LevelToLevel && followsStartKind(functionId, fixtureElement)) {
        setFlag(AutoPath);
        setPath(change == IntensityChange::UpFromDark ? StartPath : EndPath);
        return;
    }
    if (fixtureElement != nullptr && fixtureElement->hasFlag(PlayFixElement::HueTables) &&
        isColourFunction(functionId) && !fixtureElement->hasHueLevels()) {
        setFlag(AutoPath);
        setPath(StartPath);
    }
}

void PlayElQdr::applyModifiers(PlayParamBase& param, std::int32_t& value, std::int32_t& opaque)
{
    for (std::size_t i = param.modifierCount; i-- > 0;) {
        PlayEl& m = *param.modifiers[i];
        std::int32_t out = 0;
        std::int32_t fraction = 0;
        m.modify(out, fraction, m.getReleaseVal(), value, 0);
        value = out;
        if (!m.isTransparent())
            opaque = value;
    }
}

void PlayElQdr::overriddenShares(PlayParamBase& param, std::int64_t& t, std::int64_t& o,
                                 std::uint16_t& overrideScale)
{
    constexpr std::int64_t full = 0x10000;
    for (std::size_t i = param.modifierCount; i-- > 0;) {
        bool transparent = false;
        const std::int64_t f = param.modifiers[i]->modifyFraction(transparent);
        if (transparent)
            t = scaleFixed(t, full - f);
        else
            o = scaleFixed(o, full - f);
    }
    if (overrideScale >= o / 2) {
        overrideScale = std::uint16_t(o / 2);
    } else {
        const std::int64_t product = 2 * o * overrideScale + 0x8000;
        o = product >> 16;
        overrideScale = std::uint16_t(product >> 17);
    }
}

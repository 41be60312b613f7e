#include "build/cue_filter.h"

#include "build/build_task.h"

#include "model/programming/cue.h"
#include "model/programming/look.h"

#include <vector>

namespace TimelineBuilder {

namespace {

enum class CueShare { Nothing, Parameters, OwnElements };

CueShare cueShareOf(std::uint32_t controllerType)
{
    switch (controllerType & 0xFF) {
    case 1:
    case 2:
    case 3:
    case 7:
    case 10:
        return CueShare::OwnElements;
    case 4:
    case 5:
        return CueShare::Parameters;
    default:
        return CueShare::Nothing;
    }
}

// Appends the kept ids (ascending) as runs {first id, one bit per id up to the run's last}.
void appendCueReleaseRuns(Look& out, std::uint32_t precedence, std::int32_t fade,
                          const std::vector<std::size_t>& kept)
{
    std::size_t first = 0;
    while (first < kept.size()) {
        std::size_t last = first;
        while (last + 1 < kept.size() && kept[last + 1] - kept[last] <= cueReleaseRunGap)
            ++last;
        const std::size_t base = kept[first];
        bitvector bits(kept[last] - base + 1);
        for (std::size_t at = first; at <= last; ++at)
            bits.set(kept[at] - base);
        out.addReleaseRun(precedence, fade, std::int32_t(base), bits);
        first = last + 1;
    }
}

void filterCueReleases(const Look::ReleaseMap& releases, const bitvector& outputs, Look& out)
{
    std::vector<std::size_t> kept;
    for (const auto& [precedence, fades] : releases)
        for (const auto& [fade, runs] : fades)
            for (const MaskRun& run : runs) {
                // Runs never span two source runs.
                kept.clear();
                if (run.bitOffset < 0)
                    continue;
                for (const std::size_t bit : Zelkor::setBitIds(run.bits)) {
                    const std::size_t id = std::size_t(run.bitOffset) + bit;
                    if (Zelkor::testBit(outputs, id))
                        kept.push_back(id);
                }
                appendCueReleaseRuns(out, precedence, fade, kept);
            }
}

void filterCueLook(std::uint32_t controllerId, CueShare share, const Look& in, Look& out)
{
    out.clear();
    if (share == CueShare::Nothing)
        return;
    out.fadeTime = in.fadeTime;
    out.fragments = in.fragments;
    if (share == CueShare::Parameters)
        return;
    const bitvector outputs = BuildTask::controllerElements(controllerId);
    out.skewType = in.skewType;
    out.skewDirection = in.skewDirection;
    out.skewSteps = in.skewSteps;
    out.skewGroupSize = in.skewGroupSize;
    out.sequences = in.sequences;
    filterCueReleases(in.releaseMap, outputs, out);
    for (const Lkel& lkel : in.lkels) {
        // Frame-array references play the controller's own filtered file.
        if (lkel.getType() == LKEL_PIXEL_MATRIX || lkel.getElementId() == Lkel::noElement ||
            Zelkor::testBit(outputs, lkel.getElementId()))
            out.appendLkel(lkel);
    }
    out.daliEls = in.daliEls;
}

} // namespace

void filterCue(std::uint32_t controllerId, std::uint32_t controllerType, const Cue& source,
               Cue& target)
{
    const CueShare share = cueShareOf(controllerType);
    if (&source == &target) {
        const Look copy = source.look;
        filterCueLook(controllerId, share, copy, target.look);
    } else {
        filterCueLook(controllerId, share, source.look, target.look);
    }
}

} // namespace TimelineBuilder

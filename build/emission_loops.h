// The emission loops: how an effect module's records reach every fixture element an element
// covers. The element-list loops walk the resolved targets in play order (the ordinals when the
// targets place any by effect order, else the elements), give each its phase and its share of
// the element's fade (the skew); the grouped loop moves `groupSize` neighbours together and
// cycles the groups through `phaseCount` phases. The matrix loop walks the occupied cells of a
// pixel matrix in its cell order.
//
// A module `M` offers a `State`, `init` (run here through the caller's `init`, which returns
// false when the element produces nothing) and `emitTarget`: for the lists (state, phase,
// phaseCount, element id, its model element, precedence, duration ms, fade, delay, builder), for
// matrices (state, x, y, element id, ...). Elements without a model are passed over.
#pragma once

#include "build/emission_run.h"
#include "build/look_builder.h"
#include "build/resolved_targets.h"

#include "model/pixel_matrix.h"

#include "archive/const_object_ptr.h"

#include <algorithm>
#include <cstdint>

class TimelineFragment;

namespace TimelineBuilder {

template <class Module, class Init>
void emitElementList(const TimelineFragment& fragment, const ResolvedTargets& targets,
                     std::uint32_t groupSize, std::uint32_t phaseCount, Init&& init,
                     LookBuilder& builder)
{
    typename Module::State state;
    if (!init(state))
        return;
    EmissionRun run(fragment, targets);
    const std::uint32_t size = std::max(groupSize, 1u);
    std::uint32_t phases = phaseCount;
    if (phases < 2)
        phases = std::max((run.count + size - 1) / size, 1u);
    const auto emitOne = [&](std::uint32_t elementId, std::uint32_t phase, std::int32_t fade,
                             std::int32_t delay) {
        if (const FixtureModelElement* model = run.modelElement(elementId))
            Module::emitTarget(state, phase, phases, elementId, *model, run.precedence, run.length,
                               fade, delay, builder);
    };
    std::int32_t fade = 0;
    std::int32_t delay = 0;
    if (!targets.ordinals.empty()) {
        std::uint32_t timedGroup = 0xFFFFFFFFu;
        for (const auto& [position, elementIds] : targets.ordinals) {
            const std::uint32_t group = position / size;
            if (group != timedGroup) {
                run.elementTiming(group * size, fade, delay);
                timedGroup = group;
            }
            for (const std::uint32_t elementId : elementIds)
                emitOne(elementId, group % phases, fade, delay);
        }
        return;
    }
    const std::vector<std::uint32_t>& elements = targets.elements;
    for (std::size_t first = 0; first < elements.size(); first += size) {
        const std::uint32_t group = std::uint32_t(first / size);
        run.elementTiming(std::uint32_t(first), fade, delay);
        const std::size_t end = std::min(first + size, elements.size());
        for (std::size_t at = first; at < end; ++at)
            emitOne(elements[at], group % phases, fade, delay);
    }
}

template <class Module, class Init>
void emitElementListUngrouped(const TimelineFragment& fragment, const ResolvedTargets& targets,
                              Init&& init, LookBuilder& builder)
{
    typename Module::State state;
    if (!init(state))
        return;
    EmissionRun run(fragment, targets);
    const auto emitAt = [&](std::uint32_t position, std::uint32_t elementId) {
        std::int32_t fade = 0;
        std::int32_t delay = 0;
        run.elementTiming(position, fade, delay);
        if (const FixtureModelElement* model = run.modelElement(elementId))
            Module::emitTarget(state, position, run.count, elementId, *model, run.precedence,
                               run.length, fade, delay, builder);
    };
    if (!targets.ordinals.empty()) {
        for (const auto& [position, elementIds] : targets.ordinals)
            for (const std::uint32_t elementId : elementIds)
                emitAt(position, elementId);
        return;
    }
    for (std::size_t at = 0; at < targets.elements.size(); ++at)
        emitAt(std::uint32_t(at), targets.elements[at]);
}

// `init` receives the state and the matrix's width and height.
template <class Module, class Init>
void emitMatrix(const TimelineFragment& fragment, LookBuilder& builder, std::int32_t precedence,
                std::uint32_t pixelMatrixId, Init&& init)
{
    const auto matrix = Archive::ConstObjectPtr<PixelMatrix>::find(pixelMatrixId);
    if (!matrix)
        return;
    const std::uint32_t width = std::uint32_t(std::max(matrix->getSize().width(), 0));
    const std::uint32_t height = std::uint32_t(std::max(matrix->getSize().height(), 0));
    typename Module::State state;
    if (!init(state, width, height))
        return;
    EmissionRun run(fragment, precedence, width, height);
    for (const auto& [cell, occupants] : matrix->occupancy().inside()) {
        std::int32_t fade = 0;
        std::int32_t delay = 0;
        run.cellTiming(std::uint32_t(cell.x()), std::uint32_t(cell.y()), fade, delay);
        for (const PixelOccupant& occupant : occupants) {
            if (const FixtureModelElement* model = run.modelElement(occupant.elementId))
                Module::emitTarget(state, std::uint32_t(cell.x()), std::uint32_t(cell.y()),
                                   occupant.elementId, *model, run.precedence, run.length, fade,
                                   delay, builder);
        }
    }
}

} // namespace TimelineBuilder

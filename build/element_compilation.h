// The compilation of one timeline element into the cue of a time point: an element that ends
// there leaves release sets and release records, one that starts there leaves look elements
// through the emission loops and effect modules, references to a static scene, references to
// the frame array that holds its pre-rendered frames, or its whole parameter for targets that
// the controller renders itself. Every record carries the precedence key of the element's first
// target. Runs on a build worker, reads committed objects, and writes only into the cue's
// builder; missing objects contribute nothing.
#pragma once

#include "zelkor_core/containers/bitvector.h"

#include <cstdint>
#include <functional>

class FixOrGroupKey;
class Look;
class TimelineFragment;

namespace TimelineBuilder {

class LookBuilder;

// (fragment, builder, precedence key, pixel matrix id): plays the element on one matrix target.
using PixelTargetEmitter =
    std::function<void(const TimelineFragment&, LookBuilder&, std::int32_t, std::uint32_t)>;

// The fixture elements that a static scene played on the target programs: the scene look's
// elements, limited to the space's fixtures (kind 22) or the group's elements (kind 3), and to
// ids below 2000.
bitvector staticSceneElementMask(const Look& sceneLook, const FixOrGroupKey& target);

void compileElementRelease(const TimelineFragment& fragment, LookBuilder& builder);
void compileElementStart(const TimelineFragment& fragment, LookBuilder& builder);

// Calls the emitter for every pixel-matrix target of the element (matrices, space groups with a
// matrix, spaces) and hands the element's whole parameter to its controller-rendered targets.
void forEachPixelTarget(const TimelineFragment& fragment, LookBuilder& builder,
                        const PixelTargetEmitter& emitter);
// The record that plays the element's frame array on the pixel matrix.
void addFrameReference(const TimelineFragment& fragment, LookBuilder& builder,
                       std::int32_t precedence, std::uint32_t pixelMatrixId);

} // namespace TimelineBuilder

// Layouts (typed array 23): plan canvases with a size, grid settings, background elements and
// the root space of their space tree. Creating and deleting a layout takes its number, copies of
// the project's template background elements, its space and its tab and view entry in the layout
// manager state along; the size swap hands back the old size for undo. The bounds of a layout's
// background images serve "Fit to background". Main thread, inside the caller's open edit
// transaction (the bounds only read).
#pragma once

#include "model/programming/timeline_builder_operations.h"

#include <QRectF>
#include <QSize>

#include <cstdint>

class ResourceManager;

namespace PendaxOperations {

// The largest width or height to which a layout grows.
constexpr int maximumGrownLayoutSide = 81920;

// What a deleted layout took with it from the records that name it.
struct LayoutReferenceRecord
{
    // The controller that showed the layout as its video layout; -1 for none.
    std::uint32_t videoLayoutController = 0xFFFFFFFFu;
};

// A new layout from the project's layout template. With defaultSize it is 1920 x 1080 with a
// 10-unit grid of 1 subdivision and no space; otherwise it gets a root space over its rectangle.
std::uint32_t createLayout(bool defaultSize, ResourceManager& resources);
// Removes the layout, its space tree (deleted into the caller's timeline operations), its
// background elements, its tab and view entry; with a record, also the references to it.
void deleteLayout(std::uint32_t layoutId, ResourceManager& resources,
                  TimelineBuilder::OperationsMap& spaceOperations,
                  LayoutReferenceRecord* references = nullptr);

// The union of the scaled rectangles of the layout's readable background images (scale 1 for a
// controller's video layout); an empty rectangle when there are none.
QRectF layoutBackgroundBounds(std::uint32_t layoutId, const ResourceManager& resources);

// Gives the layout (and its space's outline) the size; the old size comes back through it.
void swapLayoutSize(std::uint32_t layoutId, QSize& size);
// Grows the layout to at least the required size, each side at most maximumGrownLayoutSide;
// answers whether it changed, with the old size in oldSize.
bool growLayoutToFit(std::uint32_t layoutId, const QSize& required, QSize& oldSize);

} // namespace PendaxOperations

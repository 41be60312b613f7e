// Background elements (typed array 51): one image of the project's resources placed on a layout
// with a position, a scale and a crop rectangle. Creating, copying, deleting and restoring them
// keeps the images' use counts (use kind 2) and the elements' owners in the usage records; the
// image swap hands back the old image so that running it again restores it. Main thread, inside
// the caller's open edit transaction.
#pragma once

#include "model/background_element.h"

#include "archive/object_access.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <vector>

class ResourceManager;

namespace PendaxOperations {

// Use kind of background images in the resource manager's counts.
constexpr std::uint32_t backgroundImageUseKind = 2;

using BackgroundElementUndoList = std::vector<Archive::ConstObjectPtr<BackgroundElement>>;

// A new element with the defaults: no image, scale 1, at (0, 0), no crop.
std::uint32_t createBackgroundElement();
// A copy of each element, in order, with a reference to its image, owned by (ownerKind, ownerId).
std::vector<std::uint32_t> copyBackgroundElements(const std::vector<std::uint32_t>& elementIds,
                                                  std::uint32_t ownerKind, std::uint32_t ownerId,
                                                  ResourceManager& resources);

// One use more or less of the element's image; a null image counts nothing.
void addBackgroundImageReference(const BackgroundElement& element, ResourceManager& resources);
void releaseBackgroundImageReference(const BackgroundElement& element, ResourceManager& resources);

// Releases the image, unregisters the owner and removes the element; answers the removed
// element (null for an id without one).
Archive::ConstObjectPtr<BackgroundElement> deleteBackgroundElement(std::uint32_t elementId,
                                                                   ResourceManager& resources);
BackgroundElementUndoList deleteBackgroundElements(const std::vector<std::uint32_t>& elementIds,
                                                   ResourceManager& resources);
// Puts each element back under its id and references its image again.
void restoreBackgroundElements(const BackgroundElementUndoList& removed,
                               ResourceManager& resources);

// Gives the writable element the image of the path (registered with the resource manager when
// the id is null) or, for an empty path, no image; the old id and name come back through the
// arguments.
void swapBackgroundImage(BackgroundElement& element, QUuid& imageId, QString& imagePath,
                         ResourceManager& resources);

} // namespace PendaxOperations

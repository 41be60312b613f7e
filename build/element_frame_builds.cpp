#include "build/element_frame_builds.h"

#include "build/build_task.h"
#include "build/fireflies_preset.h"
#include "build/frame_array_file_table.h"
#include "build/mapped_file.h"
#include "build/media_preset.h"
#include "build/starfield_preset.h"

#include "programming/presets/gradient_mesh_preset.h"
#include "programming/presets/gradient_noise_preset.h"
#include "programming/presets/ripple_preset.h"

#include "model/pixel_matrix.h"
#include "model/programming/frame_array.h"
#include "model/programming/timeline_el_type.h"
#include "model/programming/timeline_fragment.h"

#include "zelkor_core/debug_print.h"

#include "archive/archive_exception.h"
#include "archive/edit_transaction.h"
#include "archive/object_iterator.h"
#include "archive/object_ptr.h"

#include <QFile>
#include <QFileInfo>

#include <utility>
#include <vector>

namespace TimelineBuilder {

namespace {

bool hasSlot(std::uint32_t controllerId)
{
    return controllerId < std::uint32_t(FrameArray::controllerSlotCount);
}

// The pixel matrix the frame array's frames are made from; null for other sources.
Archive::ConstObjectPtr<PixelMatrix> sourceMatrix(const FrameArray& frameArray)
{
    if (frameArray.usedObjectKind() != FrameArray::pixelMatrixKind)
        return {};
    return Archive::ConstObjectPtr<PixelMatrix>::find(frameArray.usedObjectId());
}

// Commits a new random uuid in the controller's slot and answers it as committed; null when
// every attempt failed.
QUuid renewCommittedSlot(std::uint32_t frameArrayId, std::uint32_t controllerId)
{
    for (int attempt = 0; attempt < slotRenewalAttempts; ++attempt) {
        try {
            Archive::EditTransaction transaction;
            const auto frameArray = Archive::ObjectPtr<FrameArray>::edit(frameArrayId);
            if (!frameArray)
                return QUuid();
            frameArray->renewSlot(std::int32_t(controllerId));
            transaction.commit();
            if (!transaction.isCommitted())
                continue;
            const auto committed = Archive::ConstObjectPtr<FrameArray>::find(frameArrayId);
            return committed ? committed->slotUuid(std::int32_t(controllerId)) : QUuid();
        } catch (const Archive::archive_exception&) {
            // Rolled back; tried again.
        }
    }
    return QUuid();
}

// The committed controllers that get filtered files, by id.
std::vector<std::uint32_t> pixelCapableControllers()
{
    std::vector<std::uint32_t> ids;
    for (Archive::ObjectIterator<Controller> controllers; controllers.next();)
        if (isPixelCapableController(controllers.get()->kind()))
            ids.push_back(controllers.id());
    return ids;
}

std::optional<BuildRequest> buildRequestOf(const BuildRequest& request,
                                           const std::atomic<bool>& cancel)
{
    const auto timeline = Archive::ConstObjectPtr<Timeline>::find(request.primary);
    if (!timeline)
        return std::nullopt;
    const TimelineFragment* element = timeline->findElement(request.secondary);
    if (!element)
        return std::nullopt;
    const int result = buildElementFrames(*element, cancel);
    if (result == -1 || cancel.load())
        return std::nullopt;
    const std::uint32_t primary = result == 1 ? request.primary | renewSlotsBit : request.primary;
    return BuildRequest{BuildRequest::Distribute, primary, request.secondary};
}

} // namespace

bool isPixelCapableController(HardwareType type)
{
    switch (type) {
    case 1:
    case 2:
    case 3:
    case 7:
    case 10:
        return true;
    default:
        return false;
    }
}

int buildElementFrames(const TimelineFragment& element, const std::atomic<bool>& cancel)
{
    switch (element.getTimelineEl().type()) {
    case MediaPresetType:
        return MediaPreset::rebuildFrameArray(element, cancel);
    case StarfieldPresetType:
        return StarfieldPreset::rebuildFrameArray(element, cancel);
    case FirefliesPresetType:
        return FirefliesPreset::rebuildFrameArray(element, cancel);
    case PerlinNoisePresetType:
        return GradientNoisePreset::rebuildFrameArray(element, cancel);
    case RipplePresetType:
        return RipplePreset::rebuildFrameArray(element, cancel);
    case GradientMeshPresetType:
        return GradientMeshPreset::rebuildFrameArray(element, cancel);
    default:
        return -1;
    }
}

std::optional<BuildRequest> buildFrameArrayRequest(std::uint32_t frameArrayId,
                                                   const BuildRequest& request,
                                                   const std::atomic<bool>& cancel)
{
    try {
        switch (request.kind) {
        case BuildRequest::Build:
            return buildRequestOf(request, cancel);
        case BuildRequest::Distribute:
            if (const auto timeline =
                    Archive::ConstObjectPtr<Timeline>::find(request.primary & ~renewSlotsBit))
                internalFilterFrameArray(timeline, request.secondary,
                                         (request.primary & renewSlotsBit) != 0, cancel);
            break;
        case BuildRequest::AddController:
            addControllerFrameArray(frameArrayId, request.primary);
            break;
        case BuildRequest::RemoveController:
            removeControllerFrameArray(frameArrayId, request.primary);
            break;
        default:
            break;
        }
    } catch (const Archive::archive_exception& error) {
        // Rolled back and logged; the queue goes on with the next request.
        qWarning("Build of frame array %u (request %d) left out: %s", frameArrayId,
                 int(request.kind), error.what());
    }
    return std::nullopt;
}

void installFrameArrayBuild()
{
    BuildTask::setRequestHandler(BuildTask::FrameArrayKey, &buildFrameArrayRequest);
}

void internalFilterFrameArray(const Archive::ConstObjectPtr<Timeline>& timeline,
                              unsigned elementIndex, bool renew, const std::atomic<bool>& cancel)
{
    if (!timeline)
        return;
    const TimelineFragment* element = timeline->findElement(elementIndex);
    if (!element)
        return;
    const std::uint32_t frameArrayId = element->frameArray;
    const auto frameArray = Archive::ConstObjectPtr<FrameArray>::find(frameArrayId);
    if (!frameArray)
        return;
    const auto matrix = sourceMatrix(*frameArray);
    if (!matrix)
        return;
    const QString folder = BuildTask::frameArrayFolder();
    // Without frames (a build that wrote nothing) there is nothing to filter and no slot to name.
    if (!QFileInfo::exists(frameArrayFileName(folder, frameArray->identifier(), false)))
        return;
    const PixelOccupancy::Cells& cells = matrix->occupancy().inside();
    const auto filterFor = [&](const QUuid& slot, unsigned controllerId) {
        return filterFrameArray(frameArrayId, folder, slot, controllerId, cells,
                                BuildTask::controllerElements(controllerId));
    };
    for (const std::uint32_t controllerId : pixelCapableControllers()) {
        if (cancel.load())
            return;
        if (!hasSlot(controllerId))
            continue;
        QUuid slot;
        if (!renew) {
            const auto committed = Archive::ConstObjectPtr<FrameArray>::find(frameArrayId);
            if (committed)
                slot = committed->slotUuid(std::int32_t(controllerId));
        }
        // A controller without a filtered file yet gets a name of its own first.
        if (slot.isNull())
            slot = renewCommittedSlot(frameArrayId, controllerId);
        if (!slot.isNull())
            filterFor(slot, controllerId);
    }
}

void addControllerFrameArray(std::uint32_t frameArrayId, std::uint32_t controllerId)
{
    // An id without a slot would address the frame array's own identifier.
    if (!hasSlot(controllerId))
        return;
    try {
        Archive::EditTransaction transaction;
        const auto frameArray = Archive::ObjectPtr<FrameArray>::edit(frameArrayId);
        if (!frameArray)
            return;
        frameArray->renewSlot(std::int32_t(controllerId));
        if (const auto matrix = sourceMatrix(*frameArray))
            filterFrameArray(frameArrayId, BuildTask::frameArrayFolder(),
                             frameArray->slotUuid(std::int32_t(controllerId)), controllerId,
                             matrix->occupancy().inside(),
                             BuildTask::controllerElements(controllerId));
        transaction.commit();
    } catch (const Archive::archive_exception&) {
        _gDebugPrint("[%d] Controller %d failed to add to FrameArray ID %d\n",
                     BuildTask::currentWorker(), int(controllerId), int(frameArrayId));
    }
}

void removeControllerFrameArray(std::uint32_t frameArrayId, std::uint32_t controllerId)
{
    if (!hasSlot(controllerId))
        return;
    try {
        Archive::EditTransaction transaction;
        const auto frameArray = Archive::ObjectPtr<FrameArray>::edit(frameArrayId);
        if (!frameArray)
            return;
        const QString folder = BuildTask::frameArrayFolder();
        const QUuid slot = frameArray->slotUuid(std::int32_t(controllerId));
        removeFilteredFrameArrayFile(frameArrayId, folder, controllerId);
        // Also a file the table has not met since the project was opened.
        if (!slot.isNull())
            QFile::remove(frameArrayFileName(folder, slot, true));
        frameArray->clearSlot(std::int32_t(controllerId));
        transaction.commit();
    } catch (const Archive::archive_exception&) {
        _gDebugPrint("[%d] Controller %d failed to remove from FrameArray ID %d\n",
                     BuildTask::currentWorker(), int(controllerId), int(frameArrayId));
    }
}

} // namespace TimelineBuilder

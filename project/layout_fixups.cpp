#include "project/layout_fixups.h"

#include "project/fixup_context.h"
#include "project/fixup_steps.h"
#include "project/new_project_operations.h"

#include "model/controller.h"
#include "model/fixture_sampler.h"
#include "model/group.h"
#include "model/layout.h"
#include "model/pixel_matrix.h"
#include "model/space.h"

#include "archive/edit_iterator.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"

#include <QRectF>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// The id of the "All Pixel Matrices" group.
constexpr Archive::ObjectId allPixelMatricesGroupId = 2;

// Ten times a stored length, kept within the range of the field.
int tenTimes(int length)
{
    const qint64 scaled = qint64(length) * 10;
    return int(std::clamp<qint64>(scaled, INT_MIN, INT_MAX));
}

template <class T> std::vector<Archive::ObjectId> currentIds(int dbId)
{
    std::vector<Archive::ObjectId> ids;
    Archive::ObjectIterator<T> objects = Archive::ObjectIterator<T>::withPendingEdits(dbId);
    while (objects.next())
        ids.push_back(objects.id());
    return ids;
}

void removeCurrentObject(Archive::ArrayId arrayId, Archive::ObjectId id, int dbId)
{
    const auto object = Archive::findCurrentObject(arrayId, id, dbId);
    if (object)
        Archive::removeObject(arrayId, object, dbId);
}

} // namespace

bool closeOutline(QPolygonF& outline)
{
    if (outline.isEmpty() || outline.first() == outline.last())
        return false;
    outline.append(outline.first());
    return true;
}

void collectVideoControllerLayouts(FixupContext& context)
{
    Archive::ObjectIterator<Controller> controllers =
        Archive::ObjectIterator<Controller>::withPendingEdits(context.dbId);
    while (controllers.next()) {
        const Controller& controller = *controllers.get();
        // A stored id outside the layout ids names no layout.
        if (controller.kind() == 4 || controller.kind() == 5)
            Zelkor::setBit(context.videoControllerLayouts, controller.videoPatchId(), false);
    }
}

void convertLayoutsToSpaces(FixupContext& context)
{
    Archive::EditIterator<Layout> layouts(context.dbId);
    while (layouts.next()) {
        if (Zelkor::testBit(context.videoControllerLayouts, layouts.id()))
            continue;
        const QSize stored = layouts.get()->getSize();
        auto layout = layouts.edit();
        layout->setSize(QSize(tenTimes(stored.width()), tenTimes(stored.height())));
        layout->setGridSpacing(layout->getGridSpacing() * 10);

        auto space = Archive::ObjectPtr<Space>::create();
        space->setUserId(UserObjectId(layout->userId().number(), QString()));
        context.operations().copySpaceOutline(
            *space, QPolygonF(QRectF(0, 0, stored.width(), stored.height())));
        Archive::ObjectId spaceId = layouts.id();
        Archive::addObject(getArrayIdForType<Space>(), spaceId, space, context.dbId);
        layout->setSpaceId(spaceId);
    }
}

void removeUngroupedPixelMatrices(FixupContext& context)
{
    const int dbId = context.dbId;
    bitvector grouped(fixupPixelMatrixIdCount);
    if (const auto group =
            Archive::ConstObjectPtr<Group>::findCurrent(allPixelMatricesGroupId, dbId)) {
        for (const FixOrGroupKey& key : group->members())
            if (key.kind() == FixOrGroupKey::PixelMatrix)
                Zelkor::setBit(grouped, key.id(), false);
    }
    for (const Archive::ObjectId id : currentIds<PixelMatrix>(dbId)) {
        if (Zelkor::testBit(grouped, id))
            continue;
        removeCurrentObject(getArrayIdForType<PixelMatrix>(), id, dbId);
        removeCurrentObject(getArrayIdForType<FixtureSampler>(), id, dbId);
    }
    Archive::EditIterator<Space> spaces(dbId);
    while (spaces.next()) {
        const std::uint32_t matrixId = spaces.get()->getPixelMatrixId();
        if (matrixId == Archive::INVALID_OBJECT ||
            Archive::ConstObjectPtr<PixelMatrix>::findCurrent(matrixId, dbId))
            continue;
        spaces.edit()->setPixelMatrixId(Archive::INVALID_OBJECT);
    }
}

void addSpaceOffScenes(FixupContext& context)
{
    for (const Archive::ObjectId spaceId : currentIds<Space>(context.dbId))
        context.operations().createOffScene(spaceId, context.dbId);
}

void closeSpaceOutlines(FixupContext& context)
{
    Archive::EditIterator<Space> spaces(context.dbId);
    while (spaces.next()) {
        QPolygonF outline = context.operations().spacePolygon(*spaces.get());
        if (closeOutline(outline))
            context.operations().copySpaceOutline(*spaces.edit(), outline);
    }
}

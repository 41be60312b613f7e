#include "operations/fixture_sampler_operations.h"

#include "model/fixture_sampler_cache.h"

#include "archive/object_access.h"
#include "archive/object_ptr.h"

namespace PendaxOperations {

namespace {

template <class T> Archive::ConstObjectPtr<T> removeOwnedObject(std::uint32_t id)
{
    const auto object = Archive::ConstObjectPtr<T>::findCurrent(id);
    if (object)
        Archive::removeObject(getArrayIdForType<T>(), object);
    return object;
}

template <class T, class Remove>
std::vector<Archive::ConstObjectPtr<T>> removeOwnedObjects(const bitvector& ids, Remove remove)
{
    std::vector<Archive::ConstObjectPtr<T>> removed;
    removed.reserve(ids.count());
    for (std::size_t at = ids.find_first(); at != bitvector::npos; at = ids.find_next(at))
        removed.push_back(remove(std::uint32_t(at)));
    return removed;
}

template <class T> void restoreOwnedObjects(const std::vector<Archive::ConstObjectPtr<T>>& removed)
{
    for (const auto& object : removed) {
        if (object)
            Archive::restoreObject(getArrayIdForType<T>(), object, Archive::INVALID_OBJECT);
    }
}

} // namespace

void createFixtureSampler(std::uint32_t id)
{
    Archive::ObjectId samplerId = id;
    Archive::addObject(getArrayIdForType<FixtureSampler>(), samplerId,
                       Archive::ObjectPtr<FixtureSampler>::create());
}

FixtureSamplerUndoList deleteFixtureSamplers(const bitvector& ids)
{
    return removeOwnedObjects<FixtureSampler>(ids, deleteFixtureSampler);
}

Archive::ConstObjectPtr<FixtureSampler> deleteFixtureSampler(std::uint32_t id)
{
    const auto removed = removeOwnedObject<FixtureSampler>(id);
    FixtureSamplerCache::invalidate(id);
    return removed;
}

void restoreFixtureSamplers(const FixtureSamplerUndoList& removed)
{
    restoreOwnedObjects(removed);
}

PixelMatrixUndoList deletePixelMatrices(const bitvector& ids)
{
    return removeOwnedObjects<PixelMatrix>(ids, deletePixelMatrix);
}

Archive::ConstObjectPtr<PixelMatrix> deletePixelMatrix(std::uint32_t id)
{
    return removeOwnedObject<PixelMatrix>(id);
}

void restorePixelMatrices(const PixelMatrixUndoList& removed)
{
    restoreOwnedObjects(removed);
}

} // namespace PendaxOperations

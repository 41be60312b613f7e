#include "scheduling/views/identity_mouse_area_guide_cache_proxy.h"

#include "scheduling/views/mouse_area_guide.h"
#include "scheduling/views/mouse_area_guide_cache.h"

namespace Scheduling {

IdentityMouseAreaGuideCacheProxy::IdentityMouseAreaGuideCacheProxy()
    : m_cache(std::make_unique<MouseAreaGuideCache>(20))
{
}

IdentityMouseAreaGuideCacheProxy::IdentityMouseAreaGuideCacheProxy(
    std::unique_ptr<MouseAreaGuideCacheInterface> cache)
    : m_cache(std::move(cache))
{
}

IdentityMouseAreaGuideCacheProxy::~IdentityMouseAreaGuideCacheProxy() = default;

int IdentityMouseAreaGuideCacheProxy::capacity() const
{
    return m_cache->capacity();
}

void IdentityMouseAreaGuideCacheProxy::setCapacity(int ids)
{
    m_cache->setCapacity(ids);
}

int IdentityMouseAreaGuideCacheProxy::addGuide(std::unique_ptr<MouseAreaGuide>& guide)
{
    std::unique_ptr<MouseAreaGuide> taken = std::move(guide);
    return m_cache->addGuide(taken);
}

std::unique_ptr<MouseAreaGuide> IdentityMouseAreaGuideCacheProxy::takeGuide(int id)
{
    return m_cache->takeGuide(id);
}

MouseAreaGuide* IdentityMouseAreaGuideCacheProxy::guide(int id) const
{
    return m_cache->guide(id);
}

boost::dynamic_bitset<> IdentityMouseAreaGuideCacheProxy::usedIds() const
{
    return m_cache->usedIds();
}

int IdentityMouseAreaGuideCacheProxy::count() const
{
    return m_cache->count();
}

const QSize& IdentityMouseAreaGuideCacheProxy::areaSize() const
{
    return m_cache->areaSize();
}

const QSize& IdentityMouseAreaGuideCacheProxy::setAreaSize(const QSize& size)
{
    return m_cache->setAreaSize(size);
}

} // namespace Scheduling

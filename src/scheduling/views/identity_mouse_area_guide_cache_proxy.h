// The guide cache of a schedule view: forwards every operation to the cache it holds (by
// default a MouseAreaGuideCache of 20 ids) with the ids unchanged. A guide the proxy refuses is
// destroyed.
#pragma once

#include "scheduling/views/mouse_area_guide_cache_interface.h"

namespace Scheduling {

class IdentityMouseAreaGuideCacheProxy : public MouseAreaGuideCacheInterface
{
public:
    IdentityMouseAreaGuideCacheProxy();
    explicit IdentityMouseAreaGuideCacheProxy(std::unique_ptr<MouseAreaGuideCacheInterface> cache);
    ~IdentityMouseAreaGuideCacheProxy() override;

    int capacity() const override;
    void setCapacity(int ids) override;
    // Takes the guide in every case: it is destroyed when refused.
    int addGuide(std::unique_ptr<MouseAreaGuide>& guide) override;
    std::unique_ptr<MouseAreaGuide> takeGuide(int id) override;
    MouseAreaGuide* guide(int id) const override;
    boost::dynamic_bitset<> usedIds() const override;
    int count() const override;
    const QSize& areaSize() const override;
    const QSize& setAreaSize(const QSize& size) override;

    MouseAreaGuideCacheInterface* guideCache() const { return m_cache.get(); }

private:
    std::unique_ptr<MouseAreaGuideCacheInterface> m_cache;
};

} // namespace Scheduling

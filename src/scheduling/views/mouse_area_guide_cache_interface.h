// Guides held by small integer ids: the view's proxy and the cache behind it.
#pragma once

#include <QSize>

#include <boost/dynamic_bitset.hpp>

#include <memory>

namespace Scheduling {

class MouseAreaGuide;

class MouseAreaGuideCacheInterface
{
public:
    virtual ~MouseAreaGuideCacheInterface();

    virtual int capacity() const = 0;
    virtual void setCapacity(int ids) = 0;
    // The new guide's id, or -1 when refused (null, no free id, outside a set area).
    virtual int addGuide(std::unique_ptr<MouseAreaGuide>& guide) = 0;
    // Empty when the id is not used.
    virtual std::unique_ptr<MouseAreaGuide> takeGuide(int id) = 0;
    virtual MouseAreaGuide* guide(int id) const = 0;
    virtual boost::dynamic_bitset<> usedIds() const = 0;
    virtual int count() const = 0;
    virtual const QSize& areaSize() const = 0;
    virtual const QSize& setAreaSize(const QSize& size) = 0;
};

} // namespace Scheduling

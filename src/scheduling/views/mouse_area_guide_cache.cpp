#include "scheduling/views/mouse_area_guide_cache.h"

#include "scheduling/views/mouse_area_guide.h"

#include <cmath>

namespace Scheduling {

namespace {

bool isSetSize(const QSize& size)
{
    return size.width() >= 0 && size.height() >= 0;
}

int extentAlong(const QSize& size, int orientation)
{
    return orientation == 1 ? size.height() : size.width();
}

} // namespace

MouseAreaGuideCache::MouseAreaGuideCache(int capacity, QObject* parent)
    : QObject(parent), m_slots(static_cast<std::size_t>(std::max(capacity, 0))),
      m_used(static_cast<std::size_t>(std::max(capacity, 0)))
{
}

MouseAreaGuideCache::~MouseAreaGuideCache() = default;

int MouseAreaGuideCache::capacity() const
{
    return static_cast<int>(m_used.size());
}

bool MouseAreaGuideCache::isUsed(int id) const
{
    return id >= 0 && static_cast<std::size_t>(id) < m_used.size() && m_used.test(std::size_t(id));
}

void MouseAreaGuideCache::setCapacity(int ids)
{
    const std::size_t size = static_cast<std::size_t>(std::max(ids, 0));
    const boost::dynamic_bitset<> before = m_used;
    m_used.resize(size);
    m_slots.resize(size);
    for (std::size_t id = size; id < before.size(); ++id) {
        if (before.test(id))
            emit guideRemoved(static_cast<int>(id));
    }
}

int MouseAreaGuideCache::addGuide(std::unique_ptr<MouseAreaGuide>& guide)
{
    if (!guide)
        return -1;
    std::size_t id = 0;
    while (id < m_used.size() && m_used.test(id))
        ++id;
    if (id >= m_used.size())
        return -1;
    if (isSetSize(m_areaSize) && guide->position() >= extentAlong(m_areaSize, guide->orientation()))
        return -1;
    const int newId = static_cast<int>(id);
    guide->setId(newId);
    m_used.set(id);
    connectRelays(guide.get(), newId);
    m_slots[id].exactPosition = guide->position();
    m_slots[id].guide = std::move(guide);
    emit guideAdded(newId);
    return newId;
}

void MouseAreaGuideCache::connectRelays(MouseAreaGuide* guide, int id)
{
    connect(guide, &MouseAreaGuide::positionChanged, this, [this, id](int from, int to) {
        m_slots[std::size_t(id)].exactPosition = to;
        emit positionChanged(id, from, to);
    });
    connect(guide, &MouseAreaGuide::draggingChanged, this,
            [this, id](bool dragging) { emit draggingChanged(id, dragging); });
    connect(guide, &MouseAreaGuide::visibilityChanged, this,
            [this, id](bool visible) { emit visibilityChanged(id, visible); });
    connect(guide, &MouseAreaGuide::stateChanged, this, [this, id] { emit stateChanged(id); });
}

std::unique_ptr<MouseAreaGuide> MouseAreaGuideCache::takeGuide(int id)
{
    if (!isUsed(id))
        return nullptr;
    std::unique_ptr<MouseAreaGuide> guide = std::move(m_slots[std::size_t(id)].guide);
    guide->disconnect(this);
    guide->setId(-1);
    m_used.reset(std::size_t(id));
    emit guideRemoved(id);
    return guide;
}

MouseAreaGuide* MouseAreaGuideCache::guide(int id) const
{
    return isUsed(id) ? m_slots[std::size_t(id)].guide.get() : nullptr;
}

int MouseAreaGuideCache::count() const
{
    return static_cast<int>(m_used.count());
}

double MouseAreaGuideCache::exactPosition(int id) const
{
    return isUsed(id) ? m_slots[std::size_t(id)].exactPosition : 0.0;
}

const QSize& MouseAreaGuideCache::setAreaSize(const QSize& size)
{
    if (size == m_areaSize)
        return m_areaSize;
    if (isSetSize(size)) {
        const bool wasSet = isSetSize(m_areaSize);
        for (std::size_t id = 0; id < m_used.size(); ++id) {
            if (!m_used.test(id))
                continue;
            Slot& slot = m_slots[id];
            const int orientation = slot.guide->orientation();
            if (!wasSet) {
                if (slot.guide->position() >= extentAlong(size, orientation)) {
                    slot.guide.reset();
                    m_used.reset(id);
                }
                continue;
            }
            // An empty old extent gives no scale; such guides keep their place.
            const int oldExtent = extentAlong(m_areaSize, orientation);
            if (oldExtent <= 0)
                continue;
            slot.exactPosition = extentAlong(size, orientation) * slot.exactPosition / oldExtent;
            const QSignalBlocker blocker(slot.guide.get());
            slot.guide->setPosition(static_cast<int>(std::lround(slot.exactPosition)));
        }
    }
    m_areaSize = size;
    return m_areaSize;
}

} // namespace Scheduling

// A fixed number of guide ids over a content area. Every guide change is re-emitted with the
// guide's id; a resized area rescales the guides from their exact (unrounded) positions.
#pragma once

#include "scheduling/views/mouse_area_guide_cache_interface.h"

#include <QObject>

#include <vector>

namespace Scheduling {

class MouseAreaGuideCache : public QObject, public MouseAreaGuideCacheInterface
{
    Q_OBJECT

public:
    explicit MouseAreaGuideCache(int capacity, QObject* parent = nullptr);
    ~MouseAreaGuideCache() override;

    int capacity() const override;
    // Guides in removed ids are destroyed and announced with guideRemoved.
    void setCapacity(int ids) override;
    // Moves from guide only on success.
    int addGuide(std::unique_ptr<MouseAreaGuide>& guide) override;
    std::unique_ptr<MouseAreaGuide> takeGuide(int id) override;
    MouseAreaGuide* guide(int id) const override;
    boost::dynamic_bitset<> usedIds() const override { return m_used; }
    int count() const override;
    const QSize& areaSize() const override { return m_areaSize; }
    const QSize& setAreaSize(const QSize& size) override;

    // The guide's position before rounding; 0 for a free id.
    double exactPosition(int id) const;

signals:
    void guideAdded(int id);
    void guideRemoved(int id);
    void positionChanged(int id, int from, int to);
    void draggingChanged(int id, bool isDragging);
    void visibilityChanged(int id, bool visible);
    void stateChanged(int id);

private:
    struct Slot
    {
        std::unique_ptr<MouseAreaGuide> guide;
        double exactPosition = 0.0;
    };
    bool isUsed(int id) const;
    void connectRelays(MouseAreaGuide* guide, int id);

    QSize m_areaSize{-1, -1};
    std::vector<Slot> m_slots;
    boost::dynamic_bitset<> m_used;
};

} // namespace Scheduling

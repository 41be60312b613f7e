// The rubber band's state for one kind: the ids under the band at the last update and the
// kind's selection when the drag began. Each update hands the selection manager only the
// difference to the previous one, as one deselection and one selection.
#pragma once

#include "archive/object_base.h"
#include "zelkor_core/containers/bitvector.h"

#include <QPointF>

#include <cstddef>
#include <optional>

class RubberBandSelectionInterface;
class TovikPlanItemProvider;
class TovikSelectionManager;

class RubberBandContextData
{
public:
    RubberBandContextData(RubberBandSelectionInterface* interface, TovikSelectionManager* selection,
                          const TovikPlanItemProvider* provider);
    virtual ~RubberBandContextData();

    RubberBandSelectionInterface* interface() const { return m_interface; }
    bool hasInitialSelection() const { return m_initialSelection.has_value(); }
    const bitvector& currentIds() const { return m_currentIds; }

    bitvector getObjectIdsInRect(const QPointF& from, const QPointF& to) const;
    void update(const QPointF& from, const QPointF& to, bool additive);
    void takeInitialSelection();
    void restoreInitialSelection();
    void reset();
    void removeId(int kind, Archive::ObjectId id);

private:
    TovikSelectionManager* m_selection;
    RubberBandSelectionInterface* m_interface;
    std::size_t m_bitCount;
    const TovikPlanItemProvider* m_provider;
    bitvector m_currentIds;
    std::optional<bitvector> m_initialSelection;
};

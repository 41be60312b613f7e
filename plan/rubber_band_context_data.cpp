#include "plan/rubber_band_context_data.h"

#include "plan/rubber_band_selection_interface.h"
#include "plan/tovik_plan_fixture_item.h"
#include "plan/tovik_plan_item_provider.h"

#include "appengine/tovik_selection_manager.h"

#include <QRectF>

RubberBandContextData::RubberBandContextData(RubberBandSelectionInterface* interface,
                                             TovikSelectionManager* selection,
                                             const TovikPlanItemProvider* provider)
    : m_selection(selection), m_interface(interface),
      m_bitCount(TovikSelectionManager::capacity(static_cast<Archive::ArrayId>(interface->kind()))),
      m_provider(provider), m_currentIds(m_bitCount)
{
}

RubberBandContextData::~RubberBandContextData() = default;

bitvector RubberBandContextData::getObjectIdsInRect(const QPointF& from, const QPointF& to) const
{
    bitvector ids(m_bitCount);
    const QRectF band = QRectF(from, QSizeF(to.x() - from.x(), to.y() - from.y())).normalized();
    m_provider->forEachFixtureItemInRect(from, to, [this, &band, &ids](TovikPlanFixtureItem* item) {
        m_interface->collect(item, band, ids);
    });
    return ids;
}

void RubberBandContextData::update(const QPointF& from, const QPointF& to, bool additive)
{
    bitvector now = getObjectIdsInRect(from, to);
    bitvector left = m_currentIds - now;
    const bitvector entered = now - m_currentIds;
    m_currentIds = std::move(now);
    // Objects selected before a Ctrl drag stay selected when the band leaves them.
    if (additive && m_initialSelection)
        left -= *m_initialSelection;
    if (!m_selection)
        return;
    if (left.any())
        m_interface->apply(*m_selection, left, 2);
    if (entered.any())
        m_interface->apply(*m_selection, entered, 1);
}

void RubberBandContextData::takeInitialSelection()
{
    bitvector selected(m_bitCount);
    if (m_selection) {
        const bitvector& current =
            m_selection->selection(static_cast<Archive::ArrayId>(m_interface->kind()));
        for (std::size_t id = current.find_first(); id != bitvector::npos && id < m_bitCount;
             id = current.find_next(id))
            selected.set(id);
    }
    m_initialSelection = std::move(selected);
}

void RubberBandContextData::restoreInitialSelection()
{
    if (m_selection && m_initialSelection)
        m_interface->apply(*m_selection, *m_initialSelection, 5);
}

void RubberBandContextData::reset()
{
    m_currentIds.reset();
    m_initialSelection.reset();
}

void RubberBandContextData::removeId(int kind, Archive::ObjectId id)
{
    if (kind != m_interface->kind() || id >= m_bitCount)
        return;
    m_currentIds.reset(id);
    if (m_initialSelection)
        m_initialSelection->reset(id);
}

#include "scheduling/views/model_view_helper.h"

#include "scheduling/abstract_model.h"

#include <QSignalBlocker>

namespace Scheduling {

ModelViewHelper::ModelViewHelper(AbstractModel* model, QObject* parent)
    : QObject(parent), m_model(model)
{
    connectModel();
}

void ModelViewHelper::setModel(AbstractModel* model)
{
    if (model == m_model)
        return;
    disconnect(m_changedConnection);
    disconnect(m_objectsConnection);
    m_model = model;
    connectModel();
}

void ModelViewHelper::connectModel()
{
    if (!m_model)
        return;
    m_changedConnection = connect(m_model, &AbstractModel::scheduleChanged, this,
                                  &ModelViewHelper::refreshVisibleViews);
    m_objectsConnection = connect(m_model, &AbstractModel::scheduleObjectsChanged, this,
                                  &ModelViewHelper::repaintVisibleViews);
}

int ModelViewHelper::addView(AbstractView* view)
{
    const int id = takeViewId();
    if (!m_views.emplace(id, view).second)
        return -1;
    connect(view, &AbstractView::visibilityChanged, this,
            [this, view](bool visible) { onViewVisibilityChanged(view, visible); });
    return id;
}

void ModelViewHelper::removeView(int id)
{
    const auto found = m_views.find(id);
    if (found == m_views.end())
        return;
    disconnect(found->second, nullptr, this, nullptr);
    m_views.erase(found);
}

void ModelViewHelper::setCurrentDate(const QDate& date)
{
    if (date == m_currentDate)
        return;
    m_currentDate = date;
    updateRange(false);
}

void ModelViewHelper::showDateInViews(const QDate& date)
{
    if (date == m_currentDate)
        return;
    m_currentDate = date;
    updateRange(true);
}

void ModelViewHelper::updateRange(bool onlyWhenNotShown)
{
    QDate first;
    QDate last;
    for (const auto& [id, view] : m_views) {
        if (onlyWhenNotShown)
            view->showDate(m_currentDate);
        else
            view->showPeriodOf(m_currentDate);
        if (!view->isVisible())
            continue;
        const QDate viewFirst = view->firstDate();
        const QDate viewLast = view->lastDate();
        if (viewFirst.isValid() && (!first.isValid() || viewFirst < first))
            first = viewFirst;
        if (viewLast.isValid() && (!last.isValid() || viewLast > last))
            last = viewLast;
    }
    if (!m_model || !first.isValid() || !last.isValid())
        return;
    m_loadedRange = {first, last};
    m_model->reset();
    m_model->setDateRange(first, last);
}

void ModelViewHelper::refreshView(AbstractView* view)
{
    if (!m_model || !view)
        return;
    view->clearItems();
    for (const EventInstance& occurrence : m_model->instances())
        view->addOccurrence(occurrence);
    view->itemsAdded();
}

void ModelViewHelper::refreshVisibleViews()
{
    for (const auto& [id, view] : m_views)
        if (view->isVisible())
            refreshView(view);
}

void ModelViewHelper::repaintVisibleViews()
{
    for (const auto& [id, view] : m_views)
        if (view->isVisible())
            view->viewport()->update();
}

void ModelViewHelper::onViewVisibilityChanged(AbstractView* view, bool visible)
{
    if (!visible)
        return;
    updateRange(false);
    refreshView(view);
}

ModelViewHelper::OccurrenceSet ModelViewHelper::selectedOccurrencesOfViews() const
{
    OccurrenceSet result;
    for (const auto& [id, view] : m_views)
        if (view->isVisible()) {
            const OccurrenceSet selected = view->selectedOccurrences();
            result.insert(selected.begin(), selected.end());
        }
    return result;
}

void ModelViewHelper::setSelection(const OccurrenceSet& occurrences)
{
    for (const auto& [id, view] : m_views)
        if (view->isVisible()) {
            const QSignalBlocker blocker(view);
            view->selectOccurrences(occurrences);
        }
}

void ModelViewHelper::selectOccurrence(std::int32_t eventId, const QDate& date)
{
    if (!m_model)
        return;
    if (const EventInstance* occurrence = m_model->findInstance(eventId, date))
        setSelection({occurrence});
}

void ModelViewHelper::selectEvent(std::int32_t eventId)
{
    if (!m_model)
        return;
    const auto occurrences = m_model->instancesOfEvent(eventId);
    setSelection(OccurrenceSet(occurrences.begin(), occurrences.end()));
}

} // namespace Scheduling

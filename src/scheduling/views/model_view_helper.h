// Connects one schedule model with the schedule views that show it: keeps every view on one
// current date, loads the union of the visible views' days into the model, rebuilds the visible
// views whenever the schedule changes and hands selections to them. Hidden views are neither
// rebuilt nor counted in the loaded range; a view that becomes visible is brought up to date.
// Views are not owned: a view leaves through removeView before it is destroyed.
#pragma once

#include "scheduling/views/abstract_view.h"

#include <QDate>
#include <QMetaObject>
#include <QObject>

#include <cstdint>
#include <map>
#include <utility>

namespace Scheduling {

class AbstractModel;

class ModelViewHelper : public QObject
{
    Q_OBJECT

public:
    using OccurrenceSet = AbstractView::OccurrenceSet;

    explicit ModelViewHelper(AbstractModel* model, QObject* parent = nullptr);

    void setModel(AbstractModel* model);
    AbstractModel* model() const { return m_model; }

    // The id the view is registered under; -1 only when that id were taken already.
    int addView(AbstractView* view);
    int takeViewId() { return m_nextId++; }
    void removeView(int id);
    const std::map<int, AbstractView*>& views() const { return m_views; }

    QDate currentDate() const { return m_currentDate; }
    void setCurrentDate(const QDate& date);
    // As setCurrentDate, but a view moves only when it does not show the date already.
    void showDateInViews(const QDate& date);
    std::pair<QDate, QDate> loadedRange() const { return m_loadedRange; }

    void refreshView(AbstractView* view);

    OccurrenceSet selectedOccurrencesOfViews() const;
    // Views' signals are blocked while they take the selection.
    void setSelection(const OccurrenceSet& occurrences);
    void selectOccurrence(std::int32_t eventId, const QDate& date);
    void selectEvent(std::int32_t eventId);

private:
    void connectModel();
    void updateRange(bool onlyWhenNotShown);
    void refreshVisibleViews();
    void repaintVisibleViews();
    void onViewVisibilityChanged(AbstractView* view, bool visible);

    AbstractModel* m_model = nullptr;
    QMetaObject::Connection m_changedConnection;
    QMetaObject::Connection m_objectsConnection;
    QDate m_currentDate;
    std::pair<QDate, QDate> m_loadedRange;
    int m_nextId = 0;
    std::map<int, AbstractView*> m_views;
};

} // namespace Scheduling

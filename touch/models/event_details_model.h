// The four summary rows of the touch schedule page's details panel (task, start, end,
// recurrence) for the event that the shared EventDetails describe, with its names from the
// display data cache; tells the theme whether it has details to show.
#pragma once

#include "scheduling/event/event_summary_model.h"

#include <memory>

namespace Touch {

class EventDetails;
class EventDisplayDataCache;

class EventDetailsModel : public Scheduling::EventSummaryModel
{
    Q_OBJECT

public:
    // The cache is not owned and may be null (every task then reads "Data unavailable").
    explicit EventDetailsModel(const EventDisplayDataCache* displayData, QObject* parent = nullptr);
    ~EventDetailsModel() override;

    // Follows the object's changes until another object or clear(); the same object again
    // changes nothing.
    void setDetails(std::shared_ptr<EventDetails> details);
    std::shared_ptr<EventDetails> details() const { return m_details; }
    void clear();

    bool hasValidDetails() const { return m_validDetails; }
    // The display name of the event shown; empty without details.
    QString eventName() const;

signals:
    void validDetailsChanged(bool valid);

protected:
    Scheduling::Extent extent() const override;
    Scheduling::RecurrencePattern pattern() const override;
    Scheduling::RecurrenceEnd end() const override;
    QString taskText() const override;
    QString autoEndText() const override;
    bool isValid() const override;

private:
    void updateValidity(bool valid);
    void refresh();
    void signalAllRows();

    bool m_validDetails = false;
    std::shared_ptr<EventDetails> m_details;
    const EventDisplayDataCache* m_displayData;
};

} // namespace Touch

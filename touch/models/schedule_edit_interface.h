// The edit commands of the touch schedule page: add an event, edit the selected occurrence's
// series or the occurrence, cancel or commit the edit, delete the series or the occurrence.
// All but the first act on the current selection or on the details shown.
#pragma once

namespace Touch {

class ScheduleEditInterface
{
public:
    virtual ~ScheduleEditInterface() = default;

    virtual void startAddNewEvent() = 0;
    virtual void startEditSeries() = 0;
    virtual void startEditInstance() = 0;
    virtual void cancel() = 0;
    virtual void commit() = 0;
    virtual void deleteSeries() = 0;
    virtual void deleteInstance() = 0;
};

} // namespace Touch

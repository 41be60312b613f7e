// A timeline element listener that writes down every call in order, as one line each.
#pragma once

#include "model/programming/timeline_el_edit_callback_interface.h"

#include <QString>
#include <QStringList>

namespace CommandsTest {

class RecordingTimelineListener : public TimelineElEditCallbackInterface
{
public:
    void setEditing(bool editing) override
    {
        calls << QStringLiteral("editing %1").arg(editing ? 1 : 0);
    }
    void startTimesChanged(Archive::ObjectId timeline, const ElementTimes& changed) override
    {
        calls << QStringLiteral("start %1 %2").arg(timeline).arg(keys(changed));
    }
    void elementsMoved(Archive::ObjectId timeline, const ElementTimes& moved,
                       std::int32_t earliestStart, std::int32_t latestEnd) override
    {
        calls << QStringLiteral("moved %1 %2 %3-%4")
                     .arg(timeline)
                     .arg(keys(moved))
                     .arg(earliestStart)
                     .arg(latestEnd);
    }
    void endTimesChanged(Archive::ObjectId timeline, const ElementTimes& changed) override
    {
        calls << QStringLiteral("end %1 %2").arg(timeline).arg(keys(changed));
    }
    void fadeOrReleaseTimesChanged(Archive::ObjectId timeline, const ElementSet& changed) override
    {
        calls << QStringLiteral("fade %1 %2").arg(timeline).arg(list(changed));
    }
    void elementsAdded(Archive::ObjectId timeline, const ElementList& elements,
                       bool restored) override
    {
        calls << QStringLiteral("added %1 %2 %3").arg(timeline).arg(list(elements)).arg(restored);
    }
    void elementsDeleted(Archive::ObjectId timeline, const ElementList& elements) override
    {
        calls << QStringLiteral("deleted %1 %2").arg(timeline).arg(list(elements));
    }
    void elementsModified(Archive::ObjectId timeline, const ElementSet& elements) override
    {
        calls << QStringLiteral("modified %1 %2").arg(timeline).arg(list(elements));
    }
    void rowsLinked(Archive::ObjectId timeline, std::uint32_t element) override
    {
        calls << QStringLiteral("linked %1 %2").arg(timeline).arg(element);
    }
    void rowsUnlinked(Archive::ObjectId timeline, std::uint32_t element,
                      const ElementList& created) override
    {
        calls << QStringLiteral("unlinked %1 %2 %3").arg(timeline).arg(element).arg(list(created));
    }

    QStringList take()
    {
        QStringList taken = calls;
        calls.clear();
        return taken;
    }

    QStringList calls;

private:
    static QString keys(const ElementTimes& times)
    {
        QStringList out;
        for (const auto& entry : times)
            out << QString::number(entry.first);
        return QStringLiteral("[%1]").arg(out.join(QLatin1Char(',')));
    }
    template <class C> static QString list(const C& ids)
    {
        QStringList out;
        for (const auto id : ids)
            out << QString::number(id);
        return QStringLiteral("[%1]").arg(out.join(QLatin1Char(',')));
    }
};

} // namespace CommandsTest

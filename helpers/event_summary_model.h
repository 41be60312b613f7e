// The schedule helper's summary of one scheduled event (the series, or one occurrence on its
// instance date): the event's extent, recurrence and end as copies, "Activate %1 in %2" for its
// scene or tag, and dates worded for the kind of event (a Season event's dates without the
// year; an event that a tag set's rule keeps shows its times without dates).
#pragma once

#include "scheduling/event/event_summary_model.h"
#include "scheduling/event/extent.h"
#include "scheduling/event/recurrence_end.h"
#include "scheduling/event/recurrence_pattern.h"

#include "archive/object_base.h"

#include <QDate>

#include <optional>

class EventSummaryModel : public Scheduling::EventSummaryModel
{
    Q_OBJECT
public:
    explicit EventSummaryModel(QObject* parent = nullptr);
    ~EventSummaryModel() override;

    // Nothing when both equal the stored ones; else stores them and reloads.
    void setEvent(Archive::ObjectId eventId, const QDate& instanceDate);
    // A change to or from Season (6) rewords the dates.
    void setGeneratorKind(std::uint8_t kind);
    std::uint8_t generatorKind() const { return m_generatorKind; }
    Archive::ObjectId eventId() const { return m_eventId; }
    const QDate& instanceDate() const { return m_instanceDate; }

    // Reads the event again inside a model reset; a missing event leaves no data.
    void reload();
    // The locale's short date format, without the year for a Season event.
    void updateDateFormat();

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    Scheduling::Extent extent() const override { return m_extent; }
    Scheduling::RecurrencePattern pattern() const override;
    Scheduling::RecurrenceEnd end() const override;
    QString taskText() const override;
    QString autoEndText() const override;
    bool isValid() const override;

private:
    bool showsDates() const;
    QString startValue() const;
    // Empty for Duration and Auto ends, which the base words.
    QString endValue() const;

    Archive::ObjectId m_eventId = Archive::INVALID_OBJECT;
    QDate m_instanceDate;
    Scheduling::Extent m_extent;
    std::optional<Scheduling::RecurrencePattern> m_pattern;
    std::optional<Scheduling::RecurrenceEnd> m_end;
    std::uint32_t m_targetType = 0xFFFFFFFFu;
    std::uint32_t m_targetId = 0xFFFFFFFFu;
    std::uint8_t m_generatorKind = 255;
};

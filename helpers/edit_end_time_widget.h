// The middle panel of the event time page: when an event or one occurrence ends (after a
// duration, at a date and time, at a date and sun event, or Auto). For generated events the
// same inputs edit the behaviour: the next tag's time for day rhythms, the next season's first
// day, an open period's end. Held values keep every end mode's last value.
#pragma once

#include "helpers/scheduled_event_editor.h"

#include "zelkor_widgets/translatable_widget.h"

#include "zelkor_core/month.h"

#include <QWidget>

#include <chrono>
#include <utility>

class AstroTimeEdit;
class DayMonthWidget;
class DurationEdit;
class QDateEdit;
class QLabel;
class QTimeEdit;
class ShrinkWrappedStackedWidget;
class TovikSegmentedControl;
class TovikSubtitleLabel;

namespace Scheduling {
class AstronomicalTimeSource;
}

// Capability bits of the end editor by generator kind: 1 date inputs, 2 day-and-month input,
// 4 Duration enabled, 8 sun event allowed, 16 time input.
std::uint32_t endEditorFlags(std::uint8_t generatorKind);

// The first of sunrise and sunset at or after the date-time, with the date it falls on.
std::pair<Scheduling::AstroTime, QDate>
nextSunriseOrSunset(const QDateTime& dateTime, Scheduling::AstronomicalTimeSource& sun);

class EditEndTimeWidget : public TranslatableWidget<QWidget, Ui::NoForm>,
                          public ScheduledEventEditor
{
    Q_OBJECT
public:
    static const QTime defaultEndTime;
    static const Scheduling::AstroTime defaultEndAstroTime;

    EditEndTimeWidget(TovikAppEngine& engine, QWidget* parent = nullptr);
    ~EditEndTimeWidget() override;

    void refresh(Archive::ObjectId eventId) override;
    void resetHeldValues() override;
    void retranslate() override;

    void setEndErrorVisible(bool visible);
    // The sun times to resolve with; null: the project site's calculator.
    void setSunTimes(Scheduling::AstronomicalTimeSource* sun) { m_sun = sun; }

    TovikSegmentedControl* segments() const { return m_segments; }
    DurationEdit* durationEdit() const { return m_duration; }
    QDateEdit* endDateEdit() const { return m_endDate; }
    QTimeEdit* endTimeEdit() const { return m_endTime; }
    QDateEdit* astroEndDateEdit() const { return m_astroEndDate; }
    AstroTimeEdit* astroEndEdit() const { return m_astroEnd; }
    DayMonthWidget* seasonEdit() const { return m_seasonEdit; }
    QLabel* autoLabel() const { return m_autoLabel; }
    QLabel* endError() const { return m_endError; }

private:
    template <class Edit> void pushSeriesOrInstance(Edit&& edit);
    void onDurationChanged(std::chrono::seconds duration);
    void onEndDateChanged(const QDate& date);
    void onSeasonDateChanged(int day, Zelkor::Month month);
    void onEndTimeChanged(const QTime& time);
    void onEndAstroTimeChanged(const Scheduling::AstroTime& time);
    void onSegmentChanged(int index);
    // The tag after the event's own in its set; -1 when there is none.
    std::int64_t nextTagId() const;
    QString autoText() const;

    TovikSubtitleLabel* m_title;
    DayMonthWidget* m_seasonEdit;
    TovikSegmentedControl* m_segments;
    QLabel* m_endError;
    ShrinkWrappedStackedWidget* m_stack;
    DurationEdit* m_duration;
    QDateEdit* m_endDate;
    QTimeEdit* m_endTime;
    QDateEdit* m_astroEndDate;
    AstroTimeEdit* m_astroEnd;
    QLabel* m_autoLabel;
    Scheduling::AstronomicalTimeSource* m_sun = nullptr;

    std::int64_t m_heldDuration = 0;
    QDate m_heldEndDate;
    QDate m_heldAstroEndDate;
    QTime m_heldEndTime;
    Scheduling::AstroTime m_heldAstroEnd;
};

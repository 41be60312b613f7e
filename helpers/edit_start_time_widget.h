// The top panel of the event time page: when an event or one occurrence starts (a date, and a
// time of day or a sun-event time). For events a tag-set behaviour keeps, the same inputs edit
// the behaviour: a day rhythm tag's time, a season's first day, the time of day at which a
// season or day-type set changes, an open period's start. Each user input is one undo command.
#pragma once

#include "helpers/scheduled_event_editor.h"

#include "zelkor_widgets/translatable_widget.h"

#include "zelkor_core/month.h"

#include <QWidget>

class AstroTimeEdit;
class DayMonthWidget;
class QDateEdit;
class QLabel;
class QTimeEdit;
class ShrinkWrappedStackedWidget;
class TovikSegmentedControl;
class TovikSubtitleLabel;

// Capability bits of the start editor by generator kind: 1 date input, 2 day-and-month input,
// 4 choice of time or sun event, 8 sun event allowed, 16 time input, 32 update-time row.
std::uint32_t startEditorFlags(std::uint8_t generatorKind);

class EditStartTimeWidget : public TranslatableWidget<QWidget, Ui::NoForm>,
                            public ScheduledEventEditor
{
    Q_OBJECT
public:
    EditStartTimeWidget(TovikAppEngine& engine, QWidget* parent = nullptr);
    ~EditStartTimeWidget() override;

    void refresh(Archive::ObjectId eventId) override;
    void resetHeldValues() override;
    void retranslate() override;

    void setExceptionErrorVisible(bool visible);

    QTimeEdit* updateTimeEdit() const { return m_updateTimeEdit; }
    QDateEdit* startDateEdit() const { return m_startDateEdit; }
    DayMonthWidget* seasonEdit() const { return m_seasonEdit; }
    TovikSegmentedControl* segments() const { return m_segments; }
    QTimeEdit* startTimeEdit() const { return m_startTimeEdit; }
    AstroTimeEdit* startAstroEdit() const { return m_startAstroEdit; }
    QLabel* generatedNote() const { return m_generatedNote; }
    QLabel* exceptionError() const { return m_exceptionError; }

private:
    void onUpdateTimeChanged(const QTime& time);
    void onStartDateChanged(const QDate& date);
    void onSeasonDateChanged(int day, Zelkor::Month month);
    void onStartTimeChanged(const QTime& time);
    void onStartAstroTimeChanged(const Scheduling::AstroTime& time);
    void onSegmentChanged(int index);

    TovikSubtitleLabel* m_title;
    QLabel* m_generatedNote;
    QLabel* m_updateTimeLabel;
    QTimeEdit* m_updateTimeEdit;
    QLabel* m_startDateLabel;
    QLabel* m_exceptionError;
    QDateEdit* m_startDateEdit;
    DayMonthWidget* m_seasonEdit;
    QLabel* m_startTimeLabel;
    TovikSegmentedControl* m_segments;
    ShrinkWrappedStackedWidget* m_stack;
    QTimeEdit* m_startTimeEdit;
    AstroTimeEdit* m_startAstroEdit;

    QTime m_heldStartTime;
    Scheduling::AstroTime m_heldStartAstroTime;
};

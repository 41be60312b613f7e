// The lowest panel of the event time page: how a series recurs (its pattern), when the
// recurrence ends (a date, a number of times, never) and its exception ranges. Hidden while an
// occurrence is edited. Generated events show their fixed recurrence as a note; a day-type
// event edits its tag's week days instead.
#pragma once

#include "helpers/scheduled_event_editor.h"

#include "scheduling/event/recurrence_pattern.h"

#include "zelkor_widgets/translatable_widget.h"

#include <QWidget>

class ExceptionDateRangeListEdit;
class QDateEdit;
class QLabel;
class QSpinBox;
class RecurrenceEdit;
class ShrinkWrappedStackedWidget;
class TovikSegmentedControl;
class TovikSubtitleLabel;

// Capability bits of the recurrence panel by generator kind: 64 the kind can be chosen and
// exceptions added, 128 the rule editor is shown, 256 the exceptions are editable.
std::uint32_t recurrenceEditorFlags(std::uint8_t generatorKind);

class EditRecurrencesWidget : public TranslatableWidget<QWidget, Ui::NoForm>,
                              public ScheduledEventEditor
{
    Q_OBJECT
public:
    EditRecurrencesWidget(TovikAppEngine& engine, QWidget* parent = nullptr);
    ~EditRecurrencesWidget() override;

    void eventAssigned() override;
    void refresh(Archive::ObjectId eventId) override;
    void resetHeldValues() override;
    void retranslate() override;

    RecurrenceEdit* ruleEdit() const { return m_rule; }
    QLabel* dailyNote() const { return m_dailyNote; }
    QLabel* yearlyNote() const { return m_yearlyNote; }
    TovikSegmentedControl* endSegments() const { return m_endSegments; }
    QDateEdit* untilDateEdit() const { return m_untilDate; }
    QSpinBox* countEdit() const { return m_count; }
    QLabel* foreverLabel() const { return m_foreverLabel; }
    ExceptionDateRangeListEdit* exceptionsEdit() const { return m_exceptions; }

private:
    void onRuleEdited(const Scheduling::RecurrencePattern& rule);
    void onEndSegmentChanged(int index);
    void pushUntilDate(const QDate& date);
    void pushCount(int count);

    TovikSubtitleLabel* m_title;
    RecurrenceEdit* m_rule;
    QLabel* m_dailyNote;
    QLabel* m_yearlyNote;
    QLabel* m_endLabel;
    TovikSegmentedControl* m_endSegments;
    ShrinkWrappedStackedWidget* m_endStack;
    QDateEdit* m_untilDate;
    QSpinBox* m_count;
    QLabel* m_foreverLabel;
    ExceptionDateRangeListEdit* m_exceptions;

    QDate m_heldUntilDate;
    int m_heldCount = 2;
};

// The editor of one open period of an opening-times tag set: the weekday and time it opens and
// the weekday and time it closes. A period that closes on the day it opens shows a "Closes on
// same day" box in place of the closing weekday; unchecking it brings the weekday back. Every
// edit pushes one open-period command on the engine's undo manager. The period is named by its
// event id and looked up in the engine's opening-times model each time it is used, so a period
// the model no longer holds leaves the editor without one.
#pragma once

#include "zelkor_widgets/translatable_widget.h"

#include "archive/object_base.h"

#include <QWidget>

class DaySelect;
class QCheckBox;
class QLabel;
class QStackedWidget;
class QTime;
class QTimeEdit;
class TovikAppEngine;

namespace Scheduling {
struct EventInstance;
}

class ConfigureOpenPeriodWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT
public:
    explicit ConfigureOpenPeriodWidget(TovikAppEngine& engine, QWidget* parent = nullptr);
    ~ConfigureOpenPeriodWidget() override;

    int tagSetId() const { return m_tagSetId; }
    void setTagSetId(int tagSetId) { m_tagSetId = tagSetId; }

    // Shows the period with the event id; one the model does not hold leaves the widget without
    // a period (the editors keep their values).
    void setOpenPeriod(Archive::ObjectId eventId);
    // Forgets the period and the tag set.
    void clear();
    // The shown period as the model holds it now; null without one.
    const Scheduling::EventInstance* currentEventInstance() const;

    // Chooses the same-day form or the closing weekday from the shown period.
    void updateEndMode();
    // The closing weekday form (also when the same-day box is unchecked).
    void showEndDaySelector();
    // Loads the shown period into the editors without writing back.
    void refresh();

    bool closesOnSameDay() const;

    void retranslate() override;

signals:
    void startDayChanged();

private:
    void onStartDayChanged();
    void onStartTimeChanged();
    void onEndChanged();
    template <class Command> void pushEdit(int weekday, const QTime& time);

    TovikAppEngine& m_engine;
    int m_tagSetId = -1;
    std::int32_t m_eventId = -1;
    QLabel* m_opensLabel;
    DaySelect* m_startDay;
    QLabel* m_startTimeLabel;
    QTimeEdit* m_startTime;
    QStackedWidget* m_endCaption;
    QLabel* m_closesLabel;
    QLabel* m_sameDayLabel;
    QStackedWidget* m_endChoice;
    DaySelect* m_endDay;
    QWidget* m_sameDayBox;
    QCheckBox* m_sameDay;
    QLabel* m_endTimeLabel;
    QTimeEdit* m_endTime;
};

// The schedule helper's page for when one event starts, ends and recurs: the start, end and
// recurrence panels on the left, the event in a read-only one-day view on the right. Each input
// is pushed at once as an undo command into the page's own undo scope. The page checks the event
// only once the user tries to finish, and then refuses an end before the start or an occurrence
// on an exception date.
#pragma once

#include "widgets/util/helper/helper_page.h"

#include "archive/object_base.h"

#include <QDate>

#include <memory>

class DateMoveActions;
class EditEndTimeWidget;
class EditRecurrencesWidget;
class EditStartTimeWidget;
class PlanTransformController;
class QAction;
class ScheduleColourScheme;
class SemiScrollArea;
class TovikAppEngine;
class TovikScheduleColumnView;
class TovikTitleLabel;

namespace Scheduling {
class ModelViewHelper;
}

class EditEventTimePage : public HelperPage
{
    Q_OBJECT
public:
    EditEventTimePage(QWidget* helper, TovikAppEngine& engine);
    ~EditEventTimePage() override;

    void setEvent(Archive::ObjectId eventId, std::uint8_t generatorKind, const QDate& instanceDate);
    // 0 start, 1 end, 2 recurrence; anything else does nothing.
    void focusEditor(int editor);
    // The panels read the event again; the view selects it again.
    void refreshEditors();
    void reselectEvent();
    void goToDate(const QDate& date);
    void goToStart();
    void goToEnd();

    void retranslate() override;
    bool isValid() const override;
    void updateStyle() override;
    void enter() override;
    bool leave(HelperLeaveReason reason) override;

    Archive::ObjectId eventId() const { return m_eventId; }
    const QDate& instanceDate() const { return m_instanceDate; }
    bool isValidationArmed() const { return m_validationArmed; }
    EditStartTimeWidget* startEditor() const { return m_startEditor; }
    EditEndTimeWidget* endEditor() const { return m_endEditor; }
    EditRecurrencesWidget* recurrencesEditor() const { return m_recurrencesEditor; }
    TovikScheduleColumnView* scheduleView() const { return m_scheduleView; }
    PlanTransformController* zoomController() const { return m_zoom; }
    Scheduling::ModelViewHelper* viewHelper() const { return m_viewHelper.get(); }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createEditors();
    void createView();
    // Shows or hides the event's space or tag set in the schedule model; answers whether it was
    // shown before. False for an event without either.
    bool setObjectShown(bool shown);
    // Whether the checks of an armed page pass, showing the panels' error labels.
    bool checkEvent() const;

    TovikAppEngine& m_engine;
    Archive::ObjectId m_eventId = Archive::INVALID_OBJECT;
    QDate m_instanceDate;
    bool m_objectWasShown = false;
    bool m_validationArmed = false;
    TovikTitleLabel* m_title = nullptr;
    EditStartTimeWidget* m_startEditor = nullptr;
    EditEndTimeWidget* m_endEditor = nullptr;
    EditRecurrencesWidget* m_recurrencesEditor = nullptr;
    SemiScrollArea* m_editorsArea = nullptr;
    TovikScheduleColumnView* m_scheduleView = nullptr;
    std::unique_ptr<DateMoveActions> m_dateMoveActions;
    PlanTransformController* m_zoom = nullptr;
    std::unique_ptr<ScheduleColourScheme> m_colours;
    std::unique_ptr<Scheduling::ModelViewHelper> m_viewHelper;
    QAction* m_goToStartAction = nullptr;
    QAction* m_goToEndAction = nullptr;
};

// The "Tags" tab of an opening-times tag set: its open periods drawn in one week that stands for
// every week, with zoom, Add, Edit and Delete in a tool bar. New and edited periods are asked of
// the configure-tags helper by signal (addPeriod, editPeriod); the selected periods are deleted
// here as one undo step. Delete and Backspace delete, the zoom keys zoom even where a window
// shortcut uses them.
#pragma once

#include "helpers/configure_tags/configure_tag_set_widget.h"
#include "helpers/configure_tags/opening_times_mouse_handler.h"

#include "zelkor_core/containers/bitvector.h"

#include <memory>

class OpeningTimesMouseHandler;
class PlanTransformController;
class QAction;
class QLabel;
class QToolBar;
class ScheduleColourScheme;
class TovikScheduleColumnView;

class OpeningTimesTagsWidget : public ConfigureTagSetWidget
{
    Q_OBJECT
public:
    explicit OpeningTimesTagsWidget(TovikAppEngine& engine, QWidget* parent = nullptr);
    ~OpeningTimesTagsWidget() override;

    TagSet::Type tagSetType() const override { return TagSet::Type::OpeningTimes; }
    void retranslate() override;
    void setTagSet(std::int32_t tagSetId) override;
    void refresh(std::int32_t tagSetId) override;

    QAction* addPeriodAction() const { return m_addAction; }
    QAction* editPeriodAction() const { return m_editAction; }
    QAction* deletePeriodAction() const { return m_deleteAction; }
    PlanTransformController* zoomController() const { return m_zoom; }
    TovikScheduleColumnView* view() const { return m_view; }
    QToolBar* toolBar() const { return m_toolBar; }
    QLabel* header() const { return m_header; }
    OpeningTimesMouseHandler* mouseHandler() const { return m_mouseHandler; }
    const bitvector& selection() const { return m_selection; }

signals:
    void addPeriod(const TimeRangeInWeek& range);
    void editPeriod(Archive::ObjectId eventId);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createActions();
    void createView();
    void createToolBar();
    void reloadPeriods();
    void setSelection(const bitvector& selection);
    void updateActions();
    void updateIcons();
    void deleteSelectedPeriods();

    bitvector m_selection;
    TovikAppEngine& m_engine;
    std::unique_ptr<ScheduleColourScheme> m_colours;
    QAction* m_addAction = nullptr;
    QAction* m_editAction = nullptr;
    QAction* m_deleteAction = nullptr;
    QLabel* m_header = nullptr;
    QToolBar* m_toolBar = nullptr;
    TovikScheduleColumnView* m_view = nullptr;
    OpeningTimesMouseHandler* m_mouseHandler = nullptr;
    PlanTransformController* m_zoom = nullptr;
};

// The exception date ranges of a series as a sorted list, with Add (a start and an end date in a
// popover; a range is never reversed) and Delete. Rows cannot be edited in place. Setting the
// ranges never signals; adding an equal range changes nothing.
#pragma once

#include "scheduling/event/date_range.h"

#include "zelkor_widgets/popover_widget.h"
#include "zelkor_widgets/translatable_widget.h"

#include <QModelIndexList>
#include <QWidget>

#include <vector>

class QAction;
class QDateEdit;
class QLabel;

class QStandardItemModel;
class QToolBar;
class QToolButton;
class ShrinkWrappedListView;

class ExceptionDateRangeListEdit : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT
public:
    explicit ExceptionDateRangeListEdit(QWidget* parent = nullptr);
    ~ExceptionDateRangeListEdit() override;

    void setRanges(const std::vector<Scheduling::DateRange>& ranges);
    std::vector<Scheduling::DateRange> ranges() const;
    void addRange(const Scheduling::DateRange& range);
    void removeRanges(const QModelIndexList& selected);

    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    void allowAdding();
    void refuseAdding(const QString& toolTip);
    void setTitle(const QString& title);

    QAction* addAction() const { return m_addAction; }
    QAction* deleteAction() const { return m_deleteAction; }
    ShrinkWrappedListView* listView() const { return m_list; }
    QDateEdit* startDateEdit() const { return m_startEdit; }
    QDateEdit* endDateEdit() const { return m_endEdit; }
    QToolButton* commitButton() const { return m_commit; }
    // Opens the range editor, both dates today.
    void showRangeEditor();

    void retranslate() override;

signals:
    void rangeAdded(const Scheduling::DateRange& range);
    void rangesRemoved(const std::vector<Scheduling::DateRange>& ranges);
    void rangeModified(const Scheduling::DateRange& oldRange,
                       const Scheduling::DateRange& newRange);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void appendRow(const Scheduling::DateRange& range);
    void updateActions();
    void fitListToRows();
    void updateIcons();
    void commitRange();

    bool m_readOnly = false;
    bool m_addRefused = false;
    QToolBar* m_toolBar;
    QLabel* m_title;
    QAction* m_addAction;
    QAction* m_deleteAction;
    ShrinkWrappedListView* m_list;
    QStandardItemModel* m_model;
    QWidget* m_editor;
    QLabel* m_prompt;
    QLabel* m_startLabel;
    QLabel* m_endLabel;
    QDateEdit* m_startEdit;
    QDateEdit* m_endEdit;
    QToolButton* m_commit;
    PopoverWidget::Handle m_popover;
};

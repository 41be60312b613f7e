// The calendar bar with a month button: in month mode the arrows step months; the button
// switches the calendar to the twelve months of a year (year mode), where the arrows step years
// and a picked month is shown. Any change of the shown month ends year mode.
#pragma once

#include "scheduling/views/navigation_bar.h"
#include "zelkor_widgets/translatable_widget.h"

#include <memory>

class QLabel;
class QStackedWidget;
class QToolButton;

namespace Scheduling::Calendar {

class MonthsOfYearPage;

class MonthSelectNavigationBar : public TranslatableWidget<NavigationBar, Ui::NoForm>
{
    Q_OBJECT

public:
    explicit MonthSelectNavigationBar(QWidget* parent = nullptr);
    ~MonthSelectNavigationBar() override;

    void monthAndYearChanged(Zelkor::Month month, int year) override;
    void next() override;
    void previous() override;
    void retranslate() override;

    bool isYearMode() const { return m_yearMode; }
    int yearModeYear() const { return m_yearModeYear; }
    const std::shared_ptr<MonthsOfYearPage>& monthsPage() const { return m_monthsPage; }
    QAction* selectMonthAction() const { return m_selectMonthAction.get(); }
    QToolButton* monthButton() const { return m_monthButton; }
    QLabel* yearLabel() const { return m_yearLabel; }

    void enterYearMode();

private:
    void leaveYearMode();
    void onSelectedMonthChanged();
    void updateMonthText();
    void updateYearLabel();
    void updateToolTips();
    void syncPageSelection();

    int m_yearModeYear = 0;
    bool m_yearMode = false;
    bool m_updatingPage = false;
    std::shared_ptr<MonthsOfYearPage> m_monthsPage;
    std::unique_ptr<QAction> m_selectMonthAction;
    QToolButton* m_monthButton;
    QLabel* m_yearLabel;
    QStackedWidget* m_stack;
};

} // namespace Scheduling::Calendar

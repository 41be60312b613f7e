// The plain calendar bar: month arrows around the month name and year.
#pragma once

#include "scheduling/views/navigation_bar.h"
#include "zelkor_widgets/translatable_widget.h"

class QLabel;

namespace Scheduling::Calendar {

class BasicNavigationBar : public TranslatableWidget<NavigationBar, Ui::NoForm>
{
    Q_OBJECT

public:
    explicit BasicNavigationBar(QWidget* parent = nullptr);

    void monthAndYearChanged(Zelkor::Month month, int year) override;
    void next() override;
    void previous() override;
    void retranslate() override;

    QLabel* monthLabel() const { return m_monthLabel; }

private:
    void updateLabel();

    QLabel* m_monthLabel;
};

} // namespace Scheduling::Calendar

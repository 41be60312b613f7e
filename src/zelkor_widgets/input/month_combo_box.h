// Lists the twelve months by their translated names and reports the chosen one.
#pragma once

#include "zelkor_core/month.h"
#include "zelkor_widgets/translatable_widget.h"

#include <QWidget>

class QComboBox;

class MonthComboBox : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    explicit MonthComboBox(QWidget* parent = nullptr);

    // NoMonth when no item is selected.
    Zelkor::Month currentMonth() const;
    // Selects the month's item without emitting monthSelected; NoMonth selects none.
    void setMonth(Zelkor::Month month);

    QComboBox* comboBox() const { return m_comboBox; }

signals:
    void monthSelected(Zelkor::Month month);

private:
    QComboBox* m_comboBox;
};

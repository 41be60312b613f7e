#include "helpers/configure_tags/day_select.h"

#include "zelkor_core/calendar_texts.h"

DaySelect::DaySelect(QWidget* parent) : TranslatableWidget<QComboBox, Ui::NoForm>(parent)
{
    for (const int weekday : {1, 2, 3, 4, 5, 6, 0})
        addItem(QString(), weekday);
}

int DaySelect::weekday() const
{
    bool ok = false;
    const int value = currentData(Qt::UserRole).toInt(&ok);
    return ok ? value : 7;
}

bool DaySelect::setWeekday(int weekday)
{
    const int index = findData(weekday, Qt::UserRole, Qt::MatchExactly);
    if (index < 0)
        return false;
    setCurrentIndex(index);
    return true;
}

void DaySelect::retranslate()
{
    for (int index = 0; index < count(); ++index)
        setItemText(index, dayName(itemData(index, Qt::UserRole).toInt()));
}

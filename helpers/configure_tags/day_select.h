// A weekday chooser: Monday to Sunday, each item carrying its weekday index (1 Monday .. 6
// Saturday, 0 Sunday) under Qt::UserRole; the names are set on every retranslation.
#pragma once

#include "zelkor_widgets/translatable_widget.h"

#include <QComboBox>

class DaySelect : public TranslatableWidget<QComboBox, Ui::NoForm>
{
    Q_OBJECT
public:
    explicit DaySelect(QWidget* parent = nullptr);

    // The weekday index of the current item; 7 (none) without one.
    int weekday() const;
    // Makes the item of that weekday current; false, changing nothing, for an index outside 0-6.
    bool setWeekday(int weekday);

    void retranslate() override;
};

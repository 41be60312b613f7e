#include "helpers/configure_tags/twenty_four_hour_rhythm_tags_widget.h"

#include "helpers/configure_tags/tag_list_widget.h"

TwentyFourHourRhythmTagsWidget::TwentyFourHourRhythmTagsWidget(TovikAppEngine& engine,
                                                               QWidget* parent)
    : TagListTagsWidget(engine, 0, parent)
{
    retranslate();
}

void TwentyFourHourRhythmTagsWidget::retranslate()
{
    list()->setTitle(tr("A schedule will be automatically created based on these rules:"));
}

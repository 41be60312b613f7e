#include "helpers/configure_tags/season_tags_widget.h"

#include "helpers/configure_tags/tag_list_widget.h"

SeasonTagsWidget::SeasonTagsWidget(TovikAppEngine& engine, QWidget* parent)
    : TagListTagsWidget(engine, 0, parent)
{
    retranslate();
}

void SeasonTagsWidget::retranslate()
{
    list()->setTitle(tr("A schedule will be automatically created based on these rules:"));
}

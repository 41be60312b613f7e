// The tags of a season tag set under the note that they make its schedule.
#pragma once

#include "helpers/configure_tags/tag_list_tags_widget.h"

class SeasonTagsWidget : public TagListTagsWidget
{
    Q_OBJECT
public:
    explicit SeasonTagsWidget(TovikAppEngine& engine, QWidget* parent = nullptr);

    TagSet::Type tagSetType() const override { return TagSet::Type::Season; }
    void retranslate() override;
};

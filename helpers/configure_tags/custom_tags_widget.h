// The tags of a custom tag set, added and edited through the helper.
#pragma once

#include "helpers/configure_tags/tag_list_tags_widget.h"

class CustomTagsWidget : public TagListTagsWidget
{
    Q_OBJECT
public:
    explicit CustomTagsWidget(TovikAppEngine& engine, QWidget* parent = nullptr);

    TagSet::Type tagSetType() const override { return TagSet::Type::Custom; }
};

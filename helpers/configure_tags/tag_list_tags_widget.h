// The common form of the tags widgets that list a tag set's tags: one tag list, whose requests
// to add and edit a tag are passed on to the helper, under an optional description.
#pragma once

#include "helpers/configure_tags/configure_tag_set_widget.h"

class TagListWidget;

class TagListTagsWidget : public ConfigureTagSetWidget
{
    Q_OBJECT
public:
    ~TagListTagsWidget() override;

    void setTagSet(std::int32_t tagSetId) override;
    void refresh(std::int32_t tagSetId) override;

    TagListWidget* list() const { return m_list; }

signals:
    void createNewTag();
    void editTag(Archive::ObjectId tagId);

protected:
    // The list takes the stretch factor in the widget's layout.
    TagListTagsWidget(TovikAppEngine& engine, int listStretch, QWidget* parent);

private:
    TagListWidget* m_list;
};

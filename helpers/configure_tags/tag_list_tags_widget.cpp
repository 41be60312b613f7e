#include "helpers/configure_tags/tag_list_tags_widget.h"

#include "helpers/configure_tags/tag_list_widget.h"

#include <QVBoxLayout>

TagListTagsWidget::TagListTagsWidget(TovikAppEngine& engine, int listStretch, QWidget* parent)
    : ConfigureTagSetWidget(engine, parent), m_list(new TagListWidget(engine, this))
{
    connect(m_list, &TagListWidget::newTag, this, &TagListTagsWidget::createNewTag);
    connect(m_list, &TagListWidget::editTag, this, &TagListTagsWidget::editTag);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list, listStretch);
    setFocusProxy(m_list);
}

TagListTagsWidget::~TagListTagsWidget() = default;

void TagListTagsWidget::setTagSet(std::int32_t tagSetId)
{
    m_list->setTagSet(tagSetId);
}

void TagListTagsWidget::refresh(std::int32_t tagSetId)
{
    Q_UNUSED(tagSetId);
}

#include "helpers/configure_tags/configure_tag_set_widget.h"

#include "commands/undo_engine_services.h"

#include "archive/const_object_ptr.h"

ConfigureTagSetWidget::ConfigureTagSetWidget(TovikAppEngine& engine, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent), m_undoManager(engineUndoManager(engine))
{
}

ConfigureTagSetWidget::~ConfigureTagSetWidget() = default;

void ConfigureTagSetWidget::selectTagSet(std::int32_t tagSetId)
{
    if (tagSetId < 0)
        return;
    const auto tagSet = Archive::ConstObjectPtr<TagSet>::find(std::uint32_t(tagSetId));
    if (!tagSet || tagSet->type() != tagSetType())
        return;
    m_tagSetId = tagSetId;
    setTagSet(tagSetId);
}

void ConfigureTagSetWidget::refreshTagSet()
{
    refresh(m_tagSetId);
}

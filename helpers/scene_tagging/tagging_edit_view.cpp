#include "helpers/scene_tagging/tagging_edit_view.h"

#include "helpers/scene_tagging/tagging_delegate.h"

#include "models/tags/tag_model.h"
#include "models/tags/tagging/display_data_cache.h"

#include "commands/toggle_tag_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include <memory>

namespace {

constexpr int taggingTagKind = 47;

bool isTagRow(const QModelIndex& index)
{
    bool ok = false;
    const int kind = index.data(TagModel::ArrayIdRole).toInt(&ok);
    return ok && kind == taggingTagKind;
}

} // namespace

TaggingEditView::TaggingEditView(TovikAppEngine& engine, QAbstractItemModel* model,
                                 Tagging::DisplayDataCache* cache, QWidget* parent)
    : TagsView(parent), m_engine(engine), m_cache(cache)
{
    setObjectName(QStringLiteral("tagsView"));
    setModel(model);
    setTagDelegate(new TaggingDelegate(this));
    setMouseTracking(true);
    setSelectionMode(NoSelection);
    setFrameStyle(0);
    setTagSetLayout(Above);
    connect(this, &QAbstractItemView::activated, this, &TaggingEditView::toggleTag);
    connect(this, &QAbstractItemView::pressed, this, &TaggingEditView::toggleTag);
    connect(this, &QAbstractItemView::entered, this, &TaggingEditView::onEntered);
    connect(this, &TagsView::exited, this, &TaggingEditView::onExited);
}

void TaggingEditView::toggleTag(const QModelIndex& index)
{
    if (!isTagRow(index))
        return;
    const std::uint32_t tagId = index.data(TagModel::ObjectIdRole).toUInt();
    bitvector objects = m_cache->selectedObjects();
    if (m_cache->tagCheckState(tagId) == Qt::PartiallyChecked)
        for (const std::size_t id : Zelkor::setBitIds(m_cache->selectedObjects()))
            if (m_cache->objectHasTag(Archive::ObjectId(id), tagId))
                objects.reset(id);
    auto command = std::make_unique<ToggleTagCommand>(m_cache->arrayId(), objects, tagId);
    if (TovikUndoManager* undo = engineUndoManager(m_engine))
        undo->push(command);
}

void TaggingEditView::onEntered(const QModelIndex& index)
{
    if (isTagRow(index))
        m_cache->setHoveredTag(index.data(TagModel::ObjectIdRole).toUInt());
}

void TaggingEditView::onExited(const QModelIndex& index)
{
    if (isTagRow(index))
        m_cache->setHoveredTag(Archive::INVALID_OBJECT);
}

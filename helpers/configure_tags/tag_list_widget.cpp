#include "helpers/configure_tags/tag_list_widget.h"

#include "helpers/configure_tags/tag_delegate.h"

#include "models/tags/engine_tag_model.h"
#include "models/tags/tag_model.h"
#include "models/tags/tag_proxy_model.h"

#include "commands/delete_tags_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/tovik_app_engine.h"

#include "archive/object_access.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QListView>
#include <QTimer>

#include <memory>

namespace {

constexpr Archive::ArrayId tagArrayId = 47;

} // namespace

TagListWidget::TagListWidget(TovikAppEngine& engine, QWidget* parent)
    : ObjectViewWidget(new QListView, nullptr, parent), m_engine(engine),
      m_source(engineTagModel(engine)),
      m_selection(Zelkor::makeBitvector(Archive::arrayIdLimit(tagArrayId)))
{
    view()->setEditTriggers(QAbstractItemView::SelectedClicked);
    view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(view(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        bool ok = false;
        const uint id = index.data(TagModel::ObjectIdRole).toUInt(&ok);
        const Archive::ObjectId tagId = ok ? id : 0;
        if (tagId != Archive::INVALID_OBJECT)
            emit editTag(tagId);
    });
    action(Delete)->setVisible(true);
    action(Edit)->setVisible(true);

    connect(this, &ObjectViewWidget::addNewItem, this, &TagListWidget::newTag);
    connect(this, &ObjectViewWidget::editItems, this, [this] {
        const std::size_t first = m_selection.find_first();
        emit editTag(first != bitvector::npos ? static_cast<Archive::ObjectId>(first)
                                              : Archive::INVALID_OBJECT);
    });
    connect(this, &ObjectViewWidget::deleteItems, this, &TagListWidget::deleteSelectedTags);

    if (!m_source)
        return;
    m_proxy = new TagProxyModel(m_source, engineUndoManager(engine), engine.flavour(), this);
    setModel(m_proxy, QModelIndex());
    setItemDelegate(new TagDelegate(this));

    connect(m_source, &QAbstractItemModel::modelReset, this, &TagListWidget::updateActions);
    connect(m_source, &QAbstractItemModel::rowsRemoved, this, &TagListWidget::updateActions);
    connect(m_source, &QAbstractItemModel::layoutChanged, this, &TagListWidget::updateActions);
    connect(m_source, &QAbstractItemModel::rowsMoved, this, &TagListWidget::resetAfterMove);
    connect(
        m_source, &QAbstractItemModel::rowsInserted, this,
        [this](const QModelIndex& parent, int first, int) { selectInsertedTag(parent, first); });
    connect(view()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TagListWidget::updateActions);
    updateActions();
}

TagListWidget::~TagListWidget() = default;

void TagListWidget::setTagSet(int tagSetId)
{
    QModelIndex root;
    if (m_proxy && tagSetId >= 0)
        root = m_proxy->mapFromSource(m_source->indexForTagSet(tagSetId));
    setRootIndex(root);
    updateActions();
}

void TagListWidget::setTagsEditable(bool editable)
{
    m_tagsEditable = editable;
    action(Add)->setEnabled(editable);
    action(Add)->setVisible(editable);
    action(Delete)->setVisible(editable);
    updateActions();
}

void TagListWidget::updateActions()
{
    m_selection.reset();
    for (const QModelIndex& index : selectedIndexes()) {
        bool ok = false;
        const uint id = index.data(TagModel::ObjectIdRole).toUInt(&ok);
        if (ok && id < m_selection.size())
            m_selection.set(id);
    }
    const QModelIndex root = rootIndex();
    const std::size_t rows =
        m_proxy && root.isValid() ? static_cast<std::size_t>(m_proxy->rowCount(root)) : 0;
    const std::size_t selected = m_selection.count();
    // An unsigned difference: more selected than shown never enables delete.
    action(Delete)->setEnabled(m_tagsEditable && selected > 0 && rows - selected >= 2 &&
                               rows >= selected);
    action(Edit)->setEnabled(selected == 1);
}

void TagListWidget::retranslateAddAction(QAction* action)
{
    action->setText(tr("Add"));
    action->setToolTip(tr("Create a new tag"));
}

void TagListWidget::retranslateEditAction(QAction* action)
{
    action->setText(tr("Edit"));
    action->setToolTip(tr("Modify the selected tag"));
}

void TagListWidget::retranslateDeleteAction(QAction* action)
{
    action->setText(tr("Delete"));
    action->setToolTip(tr("Remove the selected tag from the tag set"));
}

void TagListWidget::deleteSelectedTags()
{
    updateActions();
    if (m_selection.none())
        return;
    TovikUndoManager* undo = engineUndoManager(m_engine);
    if (!undo)
        return;
    auto command = std::make_unique<DeleteTagsCommand>(bitvector(m_selection), m_engine);
    undo->push(command);
}

void TagListWidget::selectInsertedTag(const QModelIndex& sourceParent, int first)
{
    if (!m_proxy)
        return;
    const QModelIndex root = rootIndex();
    if (!root.isValid() || m_proxy->mapToSource(root) != sourceParent)
        return;
    const QModelIndex index = m_proxy->mapFromSource(m_source->index(first, 0, sourceParent));
    if (!index.isValid())
        return;
    view()->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    // A commit that adds many tags makes one scroll, to the last of them, not one per tag.
    const bool scheduled = m_scrollTarget.isValid();
    m_scrollTarget = index;
    if (!scheduled)
        QTimer::singleShot(0, this, &TagListWidget::scrollToInsertedTag);
    updateActions();
}

void TagListWidget::scrollToInsertedTag()
{
    const QModelIndex index = m_scrollTarget;
    m_scrollTarget = QPersistentModelIndex();
    if (index.isValid() && index.parent() == rootIndex())
        view()->scrollTo(index, QAbstractItemView::EnsureVisible);
}

void TagListWidget::resetAfterMove()
{
    view()->selectionModel()->clearSelection();
    if (m_proxy)
        view()->selectionModel()->setCurrentIndex(m_proxy->index(0, 0, rootIndex()),
                                                  QItemSelectionModel::NoUpdate);
    view()->scrollToTop();
}

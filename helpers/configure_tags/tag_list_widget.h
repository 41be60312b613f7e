// The tags of one tag set as cards: add asks the owner for a new tag, edit (or a double click)
// asks it to open the editor of the selected tag, delete removes the selected tags with one undo
// command while at least two tags stay in the set, and a click on a selected tag renames it in
// place. A tag created in the shown set becomes selected and scrolled to.
#pragma once

#include "widgets/object_view_widget.h"

#include "archive/object_base.h"

#include "zelkor_core/containers/bitvector.h"

#include <QPersistentModelIndex>

class TagModel;
class TagProxyModel;
class TovikAppEngine;

class TagListWidget : public ObjectViewWidget
{
    Q_OBJECT
public:
    explicit TagListWidget(TovikAppEngine& engine, QWidget* parent = nullptr);
    ~TagListWidget() override;

    // Shows the tags of that set; an id that names no set shows the empty page.
    void setTagSet(int tagSetId);
    // Whether tags may be added and deleted (a rotary-dial set keeps its tags).
    void setTagsEditable(bool editable);
    bool tagsEditable() const { return m_tagsEditable; }
    // Rebuilds the selected ids and enables delete and edit from them.
    void updateActions();

    const bitvector& selectedTags() const { return m_selection; }
    TagProxyModel* proxyModel() const { return m_proxy; }

    void retranslateAddAction(QAction* action) override;
    void retranslateEditAction(QAction* action) override;
    void retranslateDeleteAction(QAction* action) override;

signals:
    void newTag();
    void editTag(Archive::ObjectId tagId);

private:
    void deleteSelectedTags();
    void selectInsertedTag(const QModelIndex& sourceParent, int first);
    void scrollToInsertedTag();
    void resetAfterMove();

    TovikAppEngine& m_engine;
    TagModel* m_source = nullptr;
    TagProxyModel* m_proxy = nullptr;
    // Tag ids 0 to the Tag array's limit - 1; larger ids are ignored.
    bitvector m_selection;
    bool m_tagsEditable = true;
    // The tag inserted last, scrolled to once the insertions of this turn of the event loop are
    // done: each scroll lays every card of the list out again.
    QPersistentModelIndex m_scrollTarget;
};

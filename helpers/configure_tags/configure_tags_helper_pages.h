// The pages of the configure-tags helper. TagSetsPage lists the project's tag sets by number
// with Add, Edit and Delete: it asks the helper for a new or an edited set by signal and
// deletes the selected sets itself, after asking, as one "Delete Tags" step.
#pragma once

#include "widgets/object_view_action_interface.h"
#include "widgets/util/helper/helper_page.h"

#include "zelkor_core/containers/bitvector.h"

#include "archive/object_base.h"

#include <memory>

class NumberedTagSetModel;
class ObjectViewWidget;
class TovikAppEngine;
class TovikTitleLabel;

class TagSetsPage : public HelperPage, public ObjectViewActionInterface
{
    Q_OBJECT
public:
    TagSetsPage(QWidget* helper, TovikAppEngine& engine);
    ~TagSetsPage() override;

    void retranslate() override;
    void retranslateAddAction(QAction* action) override;
    void retranslateEditAction(QAction* action) override;
    void retranslateDeleteAction(QAction* action) override;
    void retranslateSettingsAction(QAction* action) override;

    ObjectViewWidget* list() const { return m_list; }
    NumberedTagSetModel* model() const { return m_model.get(); }
    // Bit n set: tag set n is selected.
    const bitvector& selection() const { return m_selection; }
    QString title() const;

    // Asks, then deletes the selected tag sets in one step.
    void deleteSelectedTagSets();

signals:
    void createNewTagSet();
    void editTagSet(Archive::ObjectId tagSetId);

private:
    void createWidgets();
    void createModel();
    void updateForRowCount();
    void updateTitle();
    void onSelectionChanged();

    bitvector m_selection;
    TovikTitleLabel* m_title = nullptr;
    ObjectViewWidget* m_list = nullptr;
    std::unique_ptr<NumberedTagSetModel> m_model;
    TovikAppEngine& m_engine;
};

// The pages of the configure-tags helper. TagSetsPage lists the project's tag sets by number
// with Add, Edit and Delete: it asks the helper for a new or an edited set by signal and
// deletes the selected sets itself, after asking, as one "Delete Tags" step.
// ConfigureTagOrTagSetPage is the base of the tag set page and the tag page: each keeps its
// edits in an undo scope of its own and hears of tag-set and tag changes in the tag model.
// ConfigureTagSetPage edits one tag set: its name, number and colour over a "Tags" and a
// "Properties" tab that hold the widgets of the set's kind, which the helper registers.
// ConfigureTagPage creates a tag in a tag set when entered, or shows an existing one, in the
// editor of the set's kind; backing out or cancelling reverts the page's edits.
#pragma once

#include "model/tag_set.h"

#include "widgets/object_view_action_interface.h"
#include "widgets/util/helper/helper_page.h"

#include "zelkor_core/containers/bitvector.h"

#include "archive/object_base.h"

#include <map>
#include <memory>

class ConfigureTagSetWidget;
class ConfigureTagWidget;
class NumberedTagSetModel;
class QAbstractItemModel;
class QStackedWidget;
class ObjectViewWidget;
class TagSetColourComponent;
class TagSetNameComponent;
class TagSetNumberComponent;
class TovikAppEngine;
class TovikSegmentedControl;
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

class ConfigureTagOrTagSetPage : public HelperPage
{
public:
    ConfigureTagOrTagSetPage(QWidget* helper, TovikAppEngine& engine);
    ~ConfigureTagOrTagSetPage() override;

    virtual void tagSetChanged(Archive::ObjectId tagSetId) = 0;
    virtual void tagChanged(Archive::ObjectId tagId) = 0;

    // Tag-set rows of the model report to tagSetChanged, tag rows to tagChanged.
    void connectTagModel(QAbstractItemModel* model);
    // True without undoable edits; else whether the user agrees to discard them.
    bool confirmDiscardIfChanged() const;
};

class ConfigureTagPage : public ConfigureTagOrTagSetPage
{
    Q_OBJECT
public:
    ConfigureTagPage(QWidget* helper, TovikAppEngine& engine);
    ~ConfigureTagPage() override;

    // Prepares a new tag in the tag set; it is made when the page is entered.
    void createTag(Archive::ObjectId tagSetId);
    // Prepares the page to show the tag.
    void editTag(Archive::ObjectId tagId);

    void retranslate() override;
    void enter() override;
    bool leave(HelperLeaveReason reason) override;
    void tagSetChanged(Archive::ObjectId tagSetId) override;
    void tagChanged(Archive::ObjectId tagId) override;

    bool creating() const { return m_creating; }
    std::int32_t parentTagSet() const { return m_parentTagSet; }
    ConfigureTagWidget* currentEditor() const { return m_currentEditor; }
    ConfigureTagWidget* editorFor(TagSet::Type kind) const;
    QString title() const;

private:
    void showTag(std::int32_t tagId);
    void updateTitle();
    void createNewTag();
    std::int32_t createTagOfKind(TagSet::Type kind);
    void setCurrentTagAsDefault();
    TagSet::Type parentKind() const;

    bool m_creating = false;
    std::int32_t m_parentTagSet = -1;
    TovikTitleLabel* m_title;
    QStackedWidget* m_stack;
    std::map<TagSet::Type, ConfigureTagWidget*> m_editors;
    ConfigureTagWidget* m_currentEditor = nullptr;
    TovikAppEngine& m_engine;
};

class ConfigureTagSetPage : public ConfigureTagOrTagSetPage
{
    Q_OBJECT
public:
    ConfigureTagSetPage(QWidget* helper, TovikAppEngine& engine);
    ~ConfigureTagSetPage() override;

    // Each takes the widget and files it under its kind, replacing (and later deleting) one
    // filed before.
    void addTagsWidget(ConfigureTagSetWidget* widget);
    void addPropertiesWidget(ConfigureTagSetWidget* widget);
    // Shows the page for the tag set.
    void setTagSet(Archive::ObjectId tagSetId);
    // Before a tag or period page opens over this one: the edit in progress on this page (a
    // name or number still being typed) is finished into this page's recording, then the
    // recording pauses until the page is entered again.
    void pauseForSubPage();

    void retranslate() override;
    bool isValid() const override;
    void enter() override;
    bool leave(HelperLeaveReason reason) override;
    void tagSetChanged(Archive::ObjectId tagSetId) override;
    void tagChanged(Archive::ObjectId tagId) override;

    std::int32_t tagSetId() const { return m_tagSetId; }
    ConfigureTagSetWidget* currentTagsWidget() const { return m_currentTags; }
    ConfigureTagSetWidget* currentPropertiesWidget() const { return m_currentProperties; }
    ConfigureTagSetWidget* tagsWidget(TagSet::Type kind) const;
    ConfigureTagSetWidget* propertiesWidget(TagSet::Type kind) const;
    TovikSegmentedControl* tabControl() const { return m_tabs; }
    TagSetNameComponent* nameComponent() const { return m_name.get(); }
    TagSetNumberComponent* numberComponent() const { return m_number.get(); }
    TagSetColourComponent* colourComponent() const { return m_colour.get(); }
    QString title() const;

private:
    using WidgetMap = std::map<TagSet::Type, ConfigureTagSetWidget*>;

    void addWidget(ConfigureTagSetWidget* widget, WidgetMap& widgets, QStackedWidget* stack,
                   ConfigureTagSetWidget*& current);
    static void showWidget(const WidgetMap& widgets, TagSet::Type kind, std::int32_t tagSetId,
                           QStackedWidget* stack, ConfigureTagSetWidget*& current);
    void updateTitle();
    void refreshNumber();
    void refreshColour();
    void updateTabs();
    bool checkFinish();

    std::int32_t m_tagSetId = -1;
    TovikTitleLabel* m_title;
    std::unique_ptr<TagSetNameComponent> m_name;
    std::unique_ptr<TagSetNumberComponent> m_number;
    std::unique_ptr<TagSetColourComponent> m_colour;
    TovikSegmentedControl* m_tabs;
    QStackedWidget* m_tabStack;
    QStackedWidget* m_tagsStack;
    QStackedWidget* m_propertiesStack;
    WidgetMap m_tagsWidgets;
    WidgetMap m_propertiesWidgets;
    ConfigureTagSetWidget* m_currentTags = nullptr;
    ConfigureTagSetWidget* m_currentProperties = nullptr;
};

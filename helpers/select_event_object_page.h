// The schedule helper's page on which the user says what an event activates: a tag of a tag set
// or a scene of a space, chosen in three columns (kind, then tag set or space, then tag or
// scene). The page only records the choice; the helper applies it to the event. A column with a
// single row is chosen by itself, so a project with one space and one scene takes one click.
#pragma once

#include "widgets/util/helper/helper_page.h"

#include "archive/object_base.h"

class EnabledTagSetFilterModel;
class QAbstractItemModel;
class QItemSelection;
class QLabel;
class QListView;
class QStackedWidget;
class QStandardItem;
class QStandardItemModel;
class SceneFilterModel;
class SchedulableTagSetsFilterModel;
class TagSortFilterModel;
class TovikAppEngine;
class TovikTitleLabel;

class SelectEventObjectPage : public HelperPage
{
    Q_OBJECT
public:
    SelectEventObjectPage(QWidget* helper, TovikAppEngine& engine);
    ~SelectEventObjectPage() override;

    // Selects the event's kind, group and object as the user would.
    void setEvent(Archive::ObjectId eventId);

    bool isValid() const override;
    void enter() override;
    void retranslate() override;

    QListView* kindList() const { return m_kindList; }
    QListView* tagSetList() const { return m_tagSetList; }
    QListView* tagList() const { return m_tagList; }
    QListView* spaceList() const { return m_spaceList; }
    QListView* sceneList() const { return m_sceneList; }
    QStandardItem* tagItem() const { return m_tagItem; }
    QStandardItem* sceneItem() const { return m_sceneItem; }
    QLabel* rightPrompt() const { return m_rightPrompt; }
    QStackedWidget* middleStack() const { return m_middleStack; }
    QStackedWidget* rightStack() const { return m_rightStack; }

    // Typed array of the chosen kind (47 tag, 48 scene) or -1, and the chosen object or -1.
    std::int32_t kind = -1;
    std::int32_t objectId = -1;

private:
    void buildModels(TovikAppEngine& engine);
    void buildLists();
    void onKindSelectionChanged();
    void onTagSetSelectionChanged();
    void onSpaceSelectionChanged();
    void onTagSelectionChanged();
    void onSceneSelectionChanged();
    void chooseKind(std::int32_t newKind);
    void resetKind();
    void setObjectFromSelection(QListView* list, int role);
    bool selectSingleRow(QListView* list);
    void updatePrompt();
    static void selectRow(QListView* list, const QModelIndex& index);
    static void clearSelection(QListView* list);

    std::int32_t m_group = -1;
    QStandardItem* m_tagItem = nullptr;
    QStandardItem* m_sceneItem = nullptr;
    QStandardItemModel* m_kindModel = nullptr;
    TagSortFilterModel* m_sortedTags = nullptr;
    EnabledTagSetFilterModel* m_enabledTagSets = nullptr;
    SchedulableTagSetsFilterModel* m_tagSetModel = nullptr;
    QAbstractItemModel* m_spaceModel = nullptr;
    SceneFilterModel* m_sceneModel = nullptr;
    TovikTitleLabel* m_title = nullptr;
    QListView* m_kindList = nullptr;
    QListView* m_tagSetList = nullptr;
    QListView* m_tagList = nullptr;
    QListView* m_spaceList = nullptr;
    QListView* m_sceneList = nullptr;
    QLabel* m_middlePrompt = nullptr;
    QLabel* m_rightPrompt = nullptr;
    QStackedWidget* m_middleStack = nullptr;
    QStackedWidget* m_rightStack = nullptr;
};

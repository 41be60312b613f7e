#include "helpers/select_event_object_page.h"

#include "widgets/card_style.h"
#include "widgets/space_child_item_delegate.h"
#include "widgets/tag_set_delegate.h"
#include "widgets/tovik_item_delegate.h"
#include "widgets/tovik_title_label.h"

#include "models/item_model_engine_services.h"
#include "models/scene_filter_model.h"
#include "models/scene_model.h"
#include "models/space_model.h"
#include "models/tags/enabled_tag_set_filter_model.h"
#include "models/tags/engine_tag_model.h"
#include "models/tags/schedulable_tag_sets_filter_model.h"
#include "models/tags/tag_sort_filter_model.h"

#include "appengine/usage_tracker.h"

#include "model/programming/scene.h"

#include "scheduling/scheduling_event.h"

#include "zelkor_core/app/archive_object_model.h"

#include "archive/const_object_ptr.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

constexpr std::int32_t pickedTagKind = 47;
constexpr std::int32_t pickedSceneKind = 48;
constexpr int kindRole = Qt::UserRole + 1;
constexpr int noSchedulableTagsRole = 258;
constexpr int tagIdRole = Qt::UserRole;
constexpr int pickedObjectIdRole = ArchiveObjectModel::ObjectIdRole;
constexpr int pickedSpaceColourRole = 260;

QListView* createObjectList(QWidget* parent)
{
    auto* list = new QListView(parent);
    list->setFrameShape(QFrame::NoFrame);
    list->setMouseTracking(true);
    return list;
}

QLabel* createPrompt(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setEnabled(false);
    return label;
}

} // namespace

SelectEventObjectPage::SelectEventObjectPage(QWidget* helper, TovikAppEngine& engine)
    : HelperPage(helper)
{
    buildModels(engine);
    buildLists();
    retranslate();
}

SelectEventObjectPage::~SelectEventObjectPage() = default;

void SelectEventObjectPage::buildModels(TovikAppEngine& engine)
{
    m_tagItem = new QStandardItem;
    m_tagItem->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    m_tagItem->setData(pickedTagKind, kindRole);
    m_sceneItem = new QStandardItem;
    m_sceneItem->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    m_sceneItem->setData(pickedSceneKind, kindRole);
    m_kindModel = new QStandardItemModel(this);
    m_kindModel->appendRow(m_tagItem);
    m_kindModel->appendRow(m_sceneItem);

    m_sortedTags = new TagSortFilterModel(this);
    m_sortedTags->setTagModel(engineTagModel(engine));
    m_sortedTags->sort(0, Qt::AscendingOrder);
    m_enabledTagSets = new EnabledTagSetFilterModel(this);
    m_enabledTagSets->setSourceModel(m_sortedTags);
    m_tagSetModel = new SchedulableTagSetsFilterModel(this);
    m_tagSetModel->setSourceModel(m_enabledTagSets);
    // Only sets whose tags the calendar may schedule, and only with a default tag.
    m_tagSetModel->setIncludeImplicitlySchedulable(false);
    m_tagSetModel->invalidate();
    m_tagSetModel->setIncludeWithoutDefaultTag(false);
    m_tagSetModel->invalidate();

    m_spaceModel = engineSpaceModel(engine);
    m_sceneModel = new SceneFilterModel(this);
    m_sceneModel->setSourceModel(engineSceneModel(engine));
    m_sceneModel->setSpaceFilter(-1);
}

void SelectEventObjectPage::buildLists()
{
    m_title = new TovikTitleLabel(this);
    m_kindList = createObjectList(this);
    m_kindList->setModel(m_kindModel);
    auto* kindDelegate = new TovikItemDelegate(m_kindList);
    kindDelegate->detailRole = noSchedulableTagsRole;
    kindDelegate->itemTemplate.options |= CardStyle::ShowArrow;
    m_kindList->setItemDelegate(kindDelegate);

    m_middleStack = new QStackedWidget(this);
    m_rightStack = new QStackedWidget(this);
    m_middlePrompt = createPrompt(m_middleStack);
    m_rightPrompt = createPrompt(m_rightStack);

    m_tagSetList = createObjectList(m_middleStack);
    m_tagSetList->setModel(m_tagSetModel);
    auto* tagSetDelegate = new TagSetDelegate(m_tagSetList);
    tagSetDelegate->tagSetRole = tagIdRole;
    tagSetDelegate->itemTemplate.options |= CardStyle::ShowArrow;
    m_tagSetList->setItemDelegate(tagSetDelegate);

    m_spaceList = createObjectList(m_middleStack);
    m_spaceList->setModel(m_spaceModel);
    auto* spaceDelegate = new SpaceChildItemDelegate(m_spaceList);
    spaceDelegate->itemTemplate.size = CardStyle::Normal;
    spaceDelegate->setStripeColourRole(pickedSpaceColourRole);
    spaceDelegate->itemTemplate.options |= CardStyle::ShowArrow;
    m_spaceList->setItemDelegate(spaceDelegate);

    m_tagList = createObjectList(m_rightStack);
    m_tagList->setModel(m_tagSetModel);
    m_tagList->setItemDelegate(new TovikItemDelegate(m_tagList));

    m_sceneList = createObjectList(m_rightStack);
    m_sceneList->setModel(m_sceneModel);
    auto* sceneDelegate = new SpaceChildItemDelegate(m_sceneList);
    sceneDelegate->itemTemplate.size = CardStyle::Normal;
    sceneDelegate->setStripeColourRole(pickedSpaceColourRole);
    m_sceneList->setItemDelegate(sceneDelegate);

    m_middleStack->addWidget(m_middlePrompt);
    m_middleStack->addWidget(m_tagSetList);
    m_middleStack->addWidget(m_spaceList);
    m_rightStack->addWidget(m_rightPrompt);
    m_rightStack->addWidget(m_tagList);
    m_rightStack->addWidget(m_sceneList);

    const auto watch = [this](QListView* list, void (SelectEventObjectPage::*handler)()) {
        connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this, handler] { (this->*handler)(); });
    };
    watch(m_kindList, &SelectEventObjectPage::onKindSelectionChanged);
    watch(m_tagSetList, &SelectEventObjectPage::onTagSetSelectionChanged);
    watch(m_spaceList, &SelectEventObjectPage::onSpaceSelectionChanged);
    watch(m_tagList, &SelectEventObjectPage::onTagSelectionChanged);
    watch(m_sceneList, &SelectEventObjectPage::onSceneSelectionChanged);

    auto* columns = new QHBoxLayout;
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addWidget(m_kindList);
    columns->addWidget(m_middleStack);
    columns->addWidget(m_rightStack);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addLayout(columns, 1);
    // The page takes the focus on its first column, so Tab goes through the columns left to
    // right before it reaches the helper's buttons.
    setFocusProxy(m_kindList);
}

bool SelectEventObjectPage::isValid() const
{
    return kind != -1 && objectId != -1;
}

void SelectEventObjectPage::enter()
{
    const bool hasTagSets = m_tagSetModel->rowCount() > 0;
    m_tagItem->setEnabled(hasTagSets);
    if (!hasTagSets && kind == -1)
        selectRow(m_kindList, m_sceneItem->index());
}

void SelectEventObjectPage::retranslate()
{
    m_title->setText(tr("What do you want to schedule?"));
    m_tagItem->setText(tr("Tag"));
    m_tagItem->setData(tr("No schedulable tags"), noSchedulableTagsRole);
    m_sceneItem->setText(tr("Scene"));
    m_middlePrompt->setText(tr("Select Tag or Scene"));
    updatePrompt();
    setFinishButtonText(tr("Commit"));
}

void SelectEventObjectPage::onKindSelectionChanged()
{
    for (QListView* list : {m_tagSetList, m_tagList, m_spaceList, m_sceneList})
        clearSelection(list);
    const QModelIndexList rows = m_kindList->selectionModel()->selectedRows();
    bool ok = false;
    const int chosen = rows.size() == 1 ? rows.first().data(kindRole).toInt(&ok) : -1;
    if (ok && (chosen == pickedTagKind || chosen == pickedSceneKind)) {
        chooseKind(chosen);
        return;
    }
    if (kind != -1)
        resetKind();
    m_rightStack->setCurrentWidget(m_rightPrompt);
    emit validityChanged();
}

void SelectEventObjectPage::chooseKind(std::int32_t newKind)
{
    if (newKind == kind)
        return;
    kind = newKind;
    objectId = -1;
    m_group = -1;
    updatePrompt();
    const bool tags = newKind == pickedTagKind;
    QListView* groups = tags ? m_tagSetList : m_spaceList;
    m_middleStack->setCurrentWidget(groups);
    // Selecting a single group runs its handler, which shows the objects.
    if (!selectSingleRow(groups))
        m_rightStack->setCurrentWidget(m_rightPrompt);
    emit validityChanged();
}

void SelectEventObjectPage::resetKind()
{
    kind = -1;
    objectId = -1;
    m_group = -1;
    updatePrompt();
    m_middleStack->setCurrentWidget(m_middlePrompt);
}

void SelectEventObjectPage::onTagSetSelectionChanged()
{
    for (QListView* list : {m_tagList, m_spaceList, m_sceneList})
        clearSelection(list);
    const QModelIndexList rows = m_tagSetList->selectionModel()->selectedRows();
    if (rows.size() == 1) {
        const std::int32_t id = std::int32_t(rows.first().data(tagIdRole).toUInt());
        if (id != m_group) {
            m_group = id;
            objectId = -1;
        }
        m_tagList->setRootIndex(rows.first());
        // The current row stays among the tags the list shows, or Space and the arrow keys
        // would go on from a tag of the tag set shown before.
        if (m_tagList->currentIndex().parent() != m_tagList->rootIndex())
            m_tagList->selectionModel()->setCurrentIndex(
                m_tagList->model()->index(0, 0, m_tagList->rootIndex()),
                QItemSelectionModel::NoUpdate);
        selectSingleRow(m_tagList);
        m_rightStack->setCurrentWidget(m_tagList);
    } else {
        objectId = -1;
        m_rightStack->setCurrentWidget(m_rightPrompt);
    }
    emit validityChanged();
}

void SelectEventObjectPage::onSpaceSelectionChanged()
{
    for (QListView* list : {m_tagSetList, m_tagList, m_sceneList})
        clearSelection(list);
    const QModelIndexList rows = m_spaceList->selectionModel()->selectedRows();
    if (rows.size() == 1) {
        const std::int32_t id = std::int32_t(rows.first().data(pickedObjectIdRole).toUInt());
        if (id != m_group) {
            m_group = id;
            m_sceneModel->setSpaceFilter(id);
            objectId = -1;
        }
        selectSingleRow(m_sceneList);
        m_rightStack->setCurrentWidget(m_sceneList);
    } else {
        objectId = -1;
        m_rightStack->setCurrentWidget(m_rightPrompt);
    }
    emit validityChanged();
}

void SelectEventObjectPage::onTagSelectionChanged()
{
    setObjectFromSelection(m_tagList, tagIdRole);
}

void SelectEventObjectPage::onSceneSelectionChanged()
{
    setObjectFromSelection(m_sceneList, pickedObjectIdRole);
}

void SelectEventObjectPage::setObjectFromSelection(QListView* list, int role)
{
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    objectId = rows.size() == 1 ? std::int32_t(rows.first().data(role).toUInt()) : -1;
    emit validityChanged();
}

bool SelectEventObjectPage::selectSingleRow(QListView* list)
{
    QAbstractItemModel* model = list->model();
    if (!model || model->rowCount(list->rootIndex()) != 1)
        return false;
    selectRow(list, model->index(0, 0, list->rootIndex()));
    return true;
}

void SelectEventObjectPage::updatePrompt()
{
    if (kind == pickedTagKind)
        m_rightPrompt->setText(tr("Select a tag set"));
    else if (kind == pickedSceneKind)
        m_rightPrompt->setText(tr("Select a space"));
    else
        m_rightPrompt->clear();
}

void SelectEventObjectPage::selectRow(QListView* list, const QModelIndex& index)
{
    // The chosen row is also the current one, so Tab into the column lands on it and the arrow
    // keys move from there.
    if (index.isValid())
        list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                           QItemSelectionModel::Rows);
}

void SelectEventObjectPage::clearSelection(QListView* list)
{
    list->selectionModel()->clearSelection();
}

void SelectEventObjectPage::setEvent(Archive::ObjectId eventId)
{
    const auto event = Archive::ConstObjectPtr<Tovik::SchedulingEvent>::find(eventId);
    const std::uint32_t target = event ? event->targetType() : 0xFFFFFFFFu;
    if (target == std::uint32_t(pickedTagKind))
        selectRow(m_kindList, m_tagItem->index());
    else if (target == std::uint32_t(pickedSceneKind))
        selectRow(m_kindList, m_sceneItem->index());
    else
        clearSelection(m_kindList);
    if (!event || event->targetId() == Archive::INVALID_OBJECT)
        return;
    const std::uint32_t objectOf = event->targetId();
    if (target == std::uint32_t(pickedSceneKind)) {
        const auto scene = Archive::ConstObjectPtr<Scene>::find(objectOf);
        if (!scene)
            return;
        selectRow(m_spaceList,
                  ArchiveObjectModel::indexForObjectId(m_spaceModel, scene->location().spaceId));
        selectRow(m_sceneList, ArchiveObjectModel::indexForObjectId(m_sceneModel, objectOf));
    } else if (target == std::uint32_t(pickedTagKind)) {
        const std::uint32_t tagSet = UsageTracker::getTagSetForTag(objectOf);
        selectRow(m_tagSetList, m_tagSetModel->indexForTagSet(int(tagSet)));
        selectRow(m_tagList, m_tagSetModel->indexForTag(int(objectOf)));
    }
}

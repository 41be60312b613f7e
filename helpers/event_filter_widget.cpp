#include "helpers/event_filter_widget.h"

#include "helpers/checked_visible_spaces_model.h"
#include "helpers/checked_visible_tag_set_model.h"
#include "helpers/schedule_space_delegate.h"
#include "helpers/schedule_tag_set_delegate.h"

#include "archive/archive_exception.h"
#include "archive/const_object_ptr.h"
#include "archive/edit_transaction.h"
#include "archive/object_ptr.h"
#include "model/programming/schedule_view_state.h"
#include "models/tags/enabled_tag_set_filter_model.h"
#include "models/tags/schedulable_tag_sets_filter_model.h"
#include "models/tags/tag_sort_filter_model.h"
#include "widgets/theme_fonts.h"
#include "widgets/util/helper/helper_page.h"
#include "zelkor_widgets/archive_command.h"

#include <QLabel>
#include <QListView>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// The space model's display colour.
constexpr int spaceColourRole = Qt::UserRole + 4;

QListView* createFilterList(QWidget* parent)
{
    auto* list = new QListView(parent);
    list->setContentsMargins(0, 0, 0, 0);
    list->setFrameShape(QFrame::NoFrame);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setMouseTracking(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return list;
}

QWidget* createFilterPart(QLabel* label, QListView* list, QWidget* parent)
{
    auto* part = new QWidget(parent);
    auto* layout = new QVBoxLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addItem(createHelperSpacer());
    label->setFont(headingFont());
    layout->addWidget(label);
    layout->addWidget(list);
    return part;
}

} // namespace

EventFilterWidget::EventFilterWidget(TagModel* tagModel, QAbstractItemModel* spaceModel,
                                     ScheduleColourScheme* colours, QWidget* parent)
    : TranslatableWidget(parent)
{
    auto* sorted = new TagSortFilterModel(this);
    sorted->setTagModel(tagModel);
    sorted->sort(0, Qt::AscendingOrder);
    auto* enabled = new EnabledTagSetFilterModel(this);
    enabled->setSourceModel(sorted);
    auto* schedulable = new SchedulableTagSetsFilterModel(this);
    schedulable->setSourceModel(enabled);
    m_tagSetModel = new CheckedVisibleTagSetModel(this);
    m_tagSetModel->setSourceModel(schedulable);
    connect(m_tagSetModel, &AbstractCheckableArchiveObjectModel::checkedStateChanged, this,
            &EventFilterWidget::tagSetVisibilityChanged);

    m_spacesModel = new CheckedVisibleSpacesModel(this);
    m_spacesModel->setSourceModel(spaceModel);
    connect(m_spacesModel, &AbstractCheckableArchiveObjectModel::checkedStateChanged, this,
            &EventFilterWidget::spaceVisibilityChanged);

    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setChildrenCollapsible(false);

    m_tagSetList = createFilterList(this);
    m_tagSetList->setModel(m_tagSetModel);
    auto* tagSetDelegate = new ScheduleTagSetDelegate(colours, m_tagSetList);
    tagSetDelegate->itemTemplate.size = CardStyle::Compact;
    m_tagSetList->setItemDelegate(tagSetDelegate);

    m_spaceList = createFilterList(this);
    m_spaceList->setModel(m_spacesModel);
    auto* spaceDelegate = new ScheduleSpaceDelegate(m_spaceList);
    spaceDelegate->setColourRole(spaceColourRole);
    m_spaceList->setItemDelegate(spaceDelegate);

    m_tagEventsLabel = new QLabel(this);
    m_sceneEventsLabel = new QLabel(this);
    QWidget* upper = createFilterPart(m_tagEventsLabel, m_tagSetList, m_splitter);
    QWidget* lower = createFilterPart(m_sceneEventsLabel, m_spaceList, m_splitter);
    m_splitter->addWidget(upper);
    m_splitter->addWidget(lower);
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] { saveSplitterPosition(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter);

    // Decided once: a tag set made schedulable later shows when the page is built again.
    upper->setVisible(m_tagSetModel->rowCount() > 0);

    if (const auto state =
            Archive::ConstObjectPtr<ScheduleViewState>::find(ScheduleViewState::singletonId)) {
        if (!state->splitterState().isEmpty())
            m_splitter->restoreState(state->splitterState());
    }
    retranslate();
}

void EventFilterWidget::saveSplitterPosition() const
{
    const QByteArray splitterState = m_splitter->saveState();
    Archive::runInTransaction(
        [&splitterState] {
            auto state =
                Archive::ObjectPtr<ScheduleViewState>::edit(ScheduleViewState::singletonId);
            if (!state)
                throw Archive::archive_exception(Archive::ErrorCode::FindError,
                                                 ScheduleViewState::singletonId,
                                                 getArrayIdForType<ScheduleViewState>());
            state->setSplitterState(splitterState);
        },
        [] {
            if (ArchiveCommand::errorHandler)
                ArchiveCommand::errorHandler(EventFilterWidget::tr("Schedule helper"));
        });
}

void EventFilterWidget::retranslate()
{
    m_tagEventsLabel->setText(tr("Tag events"));
    m_sceneEventsLabel->setText(tr("Scene events"));
}

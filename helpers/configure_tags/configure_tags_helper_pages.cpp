#include "helpers/configure_tags/configure_tags_helper_pages.h"

#include "helpers/configure_tags/annual_event_tag_widget.h"
#include "helpers/configure_tags/astro_or_actual_tag_widget.h"
#include "helpers/configure_tags/configure_tag_set_widget.h"
#include "helpers/configure_tags/custom_tag_widget.h"
#include "helpers/configure_tags/days_of_week_tag_widget.h"
#include "helpers/configure_tags/numbered_tag_set_model.h"
#include "helpers/configure_tags/rotary_dial_tag_widget.h"

#include "helpers/configure_tags/components/tag_set_colour_component.h"
#include "helpers/configure_tags/components/tag_set_name_component.h"
#include "helpers/configure_tags/components/tag_set_number_component.h"

#include "widgets/object_view_widget.h"
#include "widgets/tag_set_delegate.h"
#include "widgets/tovik_segmented_control.h"
#include "widgets/tovik_title_label.h"
#include "widgets/util/helper/helper_undo_manager.h"

#include "models/tags/engine_tag_model.h"
#include "models/tags/tag_model.h"

#include "commands/delete_tag_set_command.h"
#include "commands/reorder_tag_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "operations/schedule_builder_access.h"
#include "operations/tag_creation.h"

#include "appengine/usage_tracker.h"

#include "model/annual_event_tag.h"
#include "model/astro_or_actual_time_tag.h"
#include "model/days_of_week_tag.h"
#include "model/enumeration_names.h"
#include "model/object_display_names.h"
#include "model/tag.h"

#include "zelkor_widgets/archive_command.h"

#include "zelkor_core/assertions.h"

#include "archive/archive_exception.h"
#include "archive/const_object_ptr.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr Archive::ArrayId tagSetArray = 46;
constexpr Archive::ArrayId tagArray = 47;
constexpr int tagPageDatabase = 0;
// The default tag-set capacity; a project may allow more.
constexpr std::size_t initialTagSetBits = 40;

std::size_t tagSetSelectionSize()
{
    return std::max<std::size_t>(initialTagSetBits, Archive::arrayIdLimit(tagSetArray));
}

// A new tag of the class in the Tag array, numbered and appended to the set; its id.
template <class TagClass> std::int32_t addNewTag(std::uint32_t tagSetId)
{
    auto tag = Archive::ObjectPtr<TagClass>::create();
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(tagArray, id, tag);
    TagOperations::addTagToTagSet(*tag, tagSetId);
    return std::int32_t(id);
}

} // namespace

TagSetsPage::TagSetsPage(QWidget* helper, TovikAppEngine& engine)
    : HelperPage(helper), m_selection(Zelkor::makeBitvector(initialTagSetBits)), m_engine(engine)
{
    createWidgets();
    createModel();
    updateForRowCount();
}

TagSetsPage::~TagSetsPage()
{
    // The list's view must let go of the model before it goes.
    if (m_list)
        m_list->setModel(nullptr);
}

void TagSetsPage::createWidgets()
{
    m_title = new TovikTitleLabel(this);
    m_list = ObjectViewWidget::createListView(this, this);
    m_list->setObjectName(QStringLiteral("tagSetList"));
    m_list->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(m_list, &ObjectViewWidget::addNewItem, this, &TagSetsPage::createNewTagSet);
    connect(m_list, &ObjectViewWidget::deleteItems, this, &TagSetsPage::deleteSelectedTagSets);
    connect(m_list, &ObjectViewWidget::editItems, this, [this] {
        const std::size_t first = m_selection.find_first();
        if (first != bitvector::npos)
            emit editTagSet(Archive::ObjectId(first));
    });
    connect(m_list->view(), &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) {
                emit editTagSet(Archive::ObjectId(index.data(Qt::UserRole).toInt()));
            });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title, 0);
    layout->addWidget(m_list, 1);
}

void TagSetsPage::createModel()
{
    m_model = std::make_unique<NumberedTagSetModel>();
    if (TagModel* tags = engineTagModel(m_engine))
        m_model->setTagModel(tags);
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_model.get(), signal, this, &TagSetsPage::updateForRowCount);
    connect(m_model.get(), &QAbstractItemModel::modelReset, this, &TagSetsPage::updateForRowCount);
    m_list->setModel(m_model.get(), QModelIndex());
    auto* delegate = new TagSetDelegate(m_list->view());
    delegate->tagSetRole = Qt::UserRole;
    m_list->setItemDelegate(delegate);
    connect(m_list->view()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TagSetsPage::onSelectionChanged);
}

QString TagSetsPage::title() const
{
    return m_title->text();
}

void TagSetsPage::retranslate()
{
    updateTitle();
}

void TagSetsPage::retranslateAddAction(QAction* action)
{
    action->setText(tr("Add"));
    action->setToolTip(tr("Create a new tag set"));
}

void TagSetsPage::retranslateEditAction(QAction* action)
{
    action->setText(tr("Edit"));
    action->setToolTip(tr("Modify the selected tag set"));
}

void TagSetsPage::retranslateDeleteAction(QAction* action)
{
    action->setText(tr("Delete"));
    action->setToolTip(tr("Remove the selected tag sets"));
}

void TagSetsPage::retranslateSettingsAction(QAction* action)
{
    if (m_list)
        m_list->retranslateSettingsAction(action);
}

void TagSetsPage::updateForRowCount()
{
    const bool any = m_model && m_model->rowCount() > 0;
    m_list->action(ObjectViewWidget::Delete)->setVisible(any);
    m_list->action(ObjectViewWidget::Edit)->setVisible(any);
    updateTitle();
}

void TagSetsPage::updateTitle()
{
    if (!m_title)
        return;
    m_title->setText(m_model && m_model->rowCount() > 0 ? tr("Tag sets")
                                                        : tr("There are no tag sets."));
}

void TagSetsPage::onSelectionChanged()
{
    // A project may hold more tag sets than the default capacity.
    const std::size_t size = tagSetSelectionSize();
    if (m_selection.size() < size)
        m_selection.resize(size);
    m_selection.reset();
    for (const QModelIndex& index : m_list->selectedIndexes()) {
        bool ok = false;
        const int id = index.data(Qt::UserRole).toInt(&ok);
        if (ok && id >= 0 && std::size_t(id) < m_selection.size())
            m_selection.set(std::size_t(id), true);
    }
    const std::size_t selected = m_selection.count();
    m_list->action(ObjectViewWidget::Delete)->setEnabled(selected > 0);
    m_list->action(ObjectViewWidget::Edit)->setEnabled(selected == 1);
}

void TagSetsPage::deleteSelectedTagSets()
{
    const std::size_t selected = m_selection.count();
    if (selected == 0)
        return;
    const QString text =
        selected == 1 ? tr("Do you want to delete %1?")
                            .arg(tagSetDisplayName(std::uint32_t(m_selection.find_first())).text)
                      : tr("Do you want to delete these tag sets?");
    const QVariant answer = execMessage(tr("Delete tag set"), text,
                                        {HelperMenuPageEntry{tr("Cancel"), QString(), 3, false},
                                         HelperMenuPageEntry{tr("Delete"), QString(), 4, true}});
    if (!answer.isValid() || !answer.toBool())
        return;
    TovikUndoManager* undo = engineUndoManager(m_engine);
    if (!undo)
        return;
    auto command = std::make_unique<DeleteTagSetCommand>(m_engine, bitvector(m_selection));
    undo->push(command);
}

ConfigureTagOrTagSetPage::ConfigureTagOrTagSetPage(QWidget* helper, TovikAppEngine& engine)
    : HelperPage(helper, std::make_unique<HelperUndoManager>(engine))
{
}

ConfigureTagOrTagSetPage::~ConfigureTagOrTagSetPage() = default;

void ConfigureTagOrTagSetPage::connectTagModel(QAbstractItemModel* model)
{
    if (!model)
        return;
    connect(model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& topLeft) {
        const int arrayId = topLeft.data(Qt::UserRole + 1).toInt();
        const auto id = Archive::ObjectId(topLeft.data(Qt::UserRole).toInt());
        if (arrayId == tagSetArray)
            tagSetChanged(id);
        else if (arrayId == tagArray)
            tagChanged(id);
    });
}

bool ConfigureTagOrTagSetPage::confirmDiscardIfChanged() const
{
    return !undoManager()->canUndo() || confirmDiscardChanges();
}

ConfigureTagPage::ConfigureTagPage(QWidget* helper, TovikAppEngine& engine)
    : ConfigureTagOrTagSetPage(helper, engine), m_title(new TovikTitleLabel(this)),
      m_stack(new QStackedWidget(this)), m_engine(engine)
{
    auto* custom = new CustomTagWidget(engine);
    connect(custom, &CustomTagWidget::setAsDefault, this,
            &ConfigureTagPage::setCurrentTagAsDefault);
    for (ConfigureTagWidget* editor :
         {static_cast<ConfigureTagWidget*>(custom),
          static_cast<ConfigureTagWidget*>(new AstroOrActualTagWidget(engine)),
          static_cast<ConfigureTagWidget*>(new DaysOfWeekTagWidget(engine)),
          static_cast<ConfigureTagWidget*>(new AnnualEventTagWidget(engine)),
          static_cast<ConfigureTagWidget*>(new RotaryDialTagWidget(engine))}) {
        m_stack->addWidget(editor);
        m_editors.emplace(editor->tagSetType(), editor);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title, 0);
    layout->addWidget(m_stack, 0);
    layout->addStretch();
    connectTagModel(engineTagModel(engine));
}

ConfigureTagPage::~ConfigureTagPage() = default;

ConfigureTagWidget* ConfigureTagPage::editorFor(TagSet::Type kind) const
{
    const auto found = m_editors.find(kind);
    return found == m_editors.end() ? nullptr : found->second;
}

QString ConfigureTagPage::title() const
{
    return m_title->text();
}

TagSet::Type ConfigureTagPage::parentKind() const
{
    const auto tagSet = m_parentTagSet < 0
                            ? Archive::ConstObjectPtr<TagSet>()
                            : Archive::ConstObjectPtr<TagSet>::find(std::uint32_t(m_parentTagSet));
    return tagSet ? tagSet->type() : TagSet::Type(255);
}

void ConfigureTagPage::createTag(Archive::ObjectId tagSetId)
{
    const Archive::ObjectId parentTagSetId = Archive::ObjectId(m_parentTagSet);
    ZELKOR_ASSERT(parentTagSetId == Archive::INVALID_OBJECT);
    m_parentTagSet = std::int32_t(tagSetId);
    m_creating = true;
}

void ConfigureTagPage::editTag(Archive::ObjectId tagId)
{
    m_parentTagSet = std::int32_t(UsageTracker::getTagSetForTag(tagId));
    showTag(std::int32_t(tagId));
}

void ConfigureTagPage::enter()
{
    if (m_creating)
        createNewTag();
}

void ConfigureTagPage::createNewTag()
{
    const QString what = tr("Create tag helper page");
    std::int32_t tagId = -1;
    try {
        Archive::EditTransaction transaction(tagPageDatabase);
        tagId = createTagOfKind(parentKind());
        if (tagId >= 0 && parentKind() == TagSet::Type::Season)
            Archive::editObject<AnnualEventTag>(std::uint32_t(tagId))->setDate(1, 1);
        if (tagId >= 0)
            ScheduleBuilderAccess::buildInstalled(std::uint32_t(m_parentTagSet), tagPageDatabase);
        transaction.commit();
    } catch (const Archive::archive_exception& error) {
        if (ArchiveCommand::archiveErrorHandler)
            ArchiveCommand::archiveErrorHandler(what, error);
        return;
    } catch (...) {
        if (ArchiveCommand::errorHandler)
            ArchiveCommand::errorHandler(what);
        return;
    }
    if (tagId >= 0)
        showTag(tagId);
}

std::int32_t ConfigureTagPage::createTagOfKind(TagSet::Type kind)
{
    if (m_parentTagSet < 0)
        return -1;
    const auto tagSetId = std::uint32_t(m_parentTagSet);
    switch (kind) {
    case TagSet::Type::TwentyFourHourRhythm:
        return addNewTag<AstroOrActualTimeTag>(tagSetId);
    case TagSet::Type::TypeOfDay:
        return addNewTag<DaysOfWeekTag>(tagSetId);
    case TagSet::Type::Season:
        return addNewTag<AnnualEventTag>(tagSetId);
    case TagSet::Type::Custom:
        return addNewTag<Tag>(tagSetId);
    default:
        return -1;
    }
}

void ConfigureTagPage::showTag(std::int32_t tagId)
{
    ConfigureTagWidget* editor = editorFor(parentKind());
    if (!editor)
        return;
    m_currentEditor = editor;
    editor->selectTag(tagId);
    m_stack->setCurrentWidget(editor);
    retranslate();
    setFocusProxy(editor);
}

void ConfigureTagPage::retranslate()
{
    if (m_currentEditor) {
        updateTitle();
        m_currentEditor->retranslate();
    }
    setFinishButtonText(m_creating ? tr("Create") : tr("Commit"));
}

void ConfigureTagPage::updateTitle()
{
    if (!m_currentEditor)
        return;
    const QString kind = tagSetTypeName(int(parentKind())).toLower();
    m_title->setText(m_creating ? tr("Create a %1 tag").arg(kind)
                                : tr("Configure the %1 tag").arg(kind));
    const QString setName = m_parentTagSet < 0
                                ? QString()
                                : tagSetDisplayName(std::uint32_t(m_parentTagSet)).text.toLower();
    const std::int32_t tagId = m_currentEditor->tagId();
    const QString tagName = tagId < 0 ? QString() : tagDisplayName(std::uint32_t(tagId)).toLower();
    undoManager()->setText(m_creating ? tr("Create tag for %1").arg(setName)
                                      : tr("Configure %1 in %2").arg(tagName, setName));
}

void ConfigureTagPage::tagSetChanged(Archive::ObjectId tagSetId)
{
    if (m_currentEditor && m_parentTagSet >= 0 && tagSetId == Archive::ObjectId(m_parentTagSet))
        m_currentEditor->refreshTag();
}

void ConfigureTagPage::tagChanged(Archive::ObjectId tagId)
{
    if (!m_currentEditor || m_currentEditor->tagId() < 0 ||
        Archive::ObjectId(m_currentEditor->tagId()) != tagId)
        return;
    m_currentEditor->refreshTag();
    updateTitle();
}

bool ConfigureTagPage::leave(HelperLeaveReason reason)
{
    if (reason == HelperLeaveReason::Back && undoManager()->canUndo() && !confirmDiscardChanges())
        return false;
    m_currentEditor = nullptr;
    m_parentTagSet = -1;
    m_creating = false;
    return true;
}

void ConfigureTagPage::setCurrentTagAsDefault()
{
    const std::int32_t tagId = m_currentEditor ? m_currentEditor->tagId() : -1;
    if (tagId < 0)
        return;
    if (UsageTracker::getEventsForTag(std::uint32_t(tagId)).any()) {
        const QVariant answer = execMessage(
            tr("Delete scheduled events"),
            tr("This tag has scheduled events. Setting it as the default tag will delete these "
               "events. Are you sure?"),
            {HelperMenuPageEntry{tr("Cancel"), QString(), 3, false},
             HelperMenuPageEntry{tr("Delete Events"), QString(), 4, true}});
        if (!answer.isValid() || !answer.toBool())
            return;
    }
    TovikUndoManager* undo = engineUndoManager(m_engine);
    if (!undo)
        return;
    auto command = std::make_unique<ReorderTagCommand>(std::uint32_t(tagId), 0);
    undo->push(command);
}

ConfigureTagSetPage::ConfigureTagSetPage(QWidget* helper, TovikAppEngine& engine)
    : ConfigureTagOrTagSetPage(helper, engine), m_title(new TovikTitleLabel(this)),
      m_name(std::make_unique<TagSetNameComponent>()),
      m_number(std::make_unique<TagSetNumberComponent>()),
      m_colour(std::make_unique<TagSetColourComponent>()), m_tabs(new TovikSegmentedControl(this)),
      m_tabStack(new QStackedWidget(this)), m_tagsStack(new QStackedWidget(m_tabStack)),
      m_propertiesStack(new QStackedWidget(m_tabStack))
{
    TovikUndoManager* undo = engineUndoManager(engine);
    m_number->setNumberKind(int(tagSetArray));
    auto* components = new QHBoxLayout;
    components->setContentsMargins(0, 0, 0, 0);
    for (FormComponent* component :
         {static_cast<FormComponent*>(m_name.get()), static_cast<FormComponent*>(m_number.get()),
          static_cast<FormComponent*>(m_colour.get())}) {
        component->setUndoManager(undo);
        component->addToRow(components);
    }
    components->setStretch(1, 1);

    m_tabs->addItem(QString());
    m_tabs->addItem(QString());
    m_tabs->setCurrentIndex(0);
    m_tabStack->addWidget(m_tagsStack);
    m_tabStack->addWidget(m_propertiesStack);
    connect(m_tabs, &TovikSegmentedControl::currentIndexChanged, m_tabStack,
            &QStackedWidget::setCurrentIndex);
    auto* tabRow = new QHBoxLayout;
    tabRow->setContentsMargins(0, 0, 0, 0);
    tabRow->addStretch(1);
    tabRow->addWidget(m_tabs, 1);
    tabRow->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addLayout(components);
    layout->addItem(createHelperSpacer());
    layout->addLayout(tabRow);
    layout->addWidget(m_tabStack, 1);
    setFocusProxy(m_name->editor());
    connectTagModel(engineTagModel(engine));
}

ConfigureTagSetPage::~ConfigureTagSetPage() = default;

QString ConfigureTagSetPage::title() const
{
    return m_title->text();
}

ConfigureTagSetWidget* ConfigureTagSetPage::tagsWidget(TagSet::Type kind) const
{
    const auto found = m_tagsWidgets.find(kind);
    return found == m_tagsWidgets.end() ? nullptr : found->second;
}

ConfigureTagSetWidget* ConfigureTagSetPage::propertiesWidget(TagSet::Type kind) const
{
    const auto found = m_propertiesWidgets.find(kind);
    return found == m_propertiesWidgets.end() ? nullptr : found->second;
}

void ConfigureTagSetPage::addTagsWidget(ConfigureTagSetWidget* widget)
{
    addWidget(widget, m_tagsWidgets, m_tagsStack, m_currentTags);
}

void ConfigureTagSetPage::addPropertiesWidget(ConfigureTagSetWidget* widget)
{
    addWidget(widget, m_propertiesWidgets, m_propertiesStack, m_currentProperties);
}

void ConfigureTagSetPage::addWidget(ConfigureTagSetWidget* widget, WidgetMap& widgets,
                                    QStackedWidget* stack, ConfigureTagSetWidget*& current)
{
    if (!widget)
        return;
    const TagSet::Type kind = widget->tagSetType();
    const auto filed = widgets.find(kind);
    if (filed != widgets.end()) {
        ConfigureTagSetWidget* old = filed->second;
        stack->removeWidget(old);
        if (current == old)
            current = qobject_cast<ConfigureTagSetWidget*>(stack->currentWidget());
        widgets.erase(filed);
        // The old widget may be the sender of the signal that replaces it.
        old->deleteLater();
    }
    stack->insertWidget(int(kind), widget);
    widgets.emplace(kind, widget);
    connect(widget, &ConfigureTagSetWidget::validityChanged, this, &HelperPage::validityChanged);
}

void ConfigureTagSetPage::showWidget(const WidgetMap& widgets, TagSet::Type kind,
                                     std::int32_t tagSetId, QStackedWidget* stack,
                                     ConfigureTagSetWidget*& current)
{
    const auto filed = widgets.find(kind);
    if (filed == widgets.end())
        return;
    current = filed->second;
    current->selectTagSet(tagSetId);
    stack->setCurrentWidget(current);
    stack->setFocusProxy(current);
}

void ConfigureTagSetPage::setTagSet(Archive::ObjectId tagSetId)
{
    m_tagSetId = std::int32_t(tagSetId);
    for (FormComponent* component :
         {static_cast<FormComponent*>(m_name.get()), static_cast<FormComponent*>(m_number.get()),
          static_cast<FormComponent*>(m_colour.get())})
        component->setObjectId(m_tagSetId);
    const auto tagSet = m_tagSetId < 0 ? Archive::ConstObjectPtr<TagSet>()
                                       : Archive::ConstObjectPtr<TagSet>::find(tagSetId);
    if (tagSet) {
        const TagSet::Type kind = tagSet->type();
        showWidget(m_tagsWidgets, kind, m_tagSetId, m_tagsStack, m_currentTags);
        showWidget(m_propertiesWidgets, kind, m_tagSetId, m_propertiesStack, m_currentProperties);
    }
    refreshNumber();
    refreshColour();
    updateTabs();
    retranslate();
    emit validityChanged();
}

void ConfigureTagSetPage::pauseForSubPage()
{
    // Hiding the page would finish the edit only once the sub-page records, where Cancel there
    // would undo it.
    QWidget* focused = QApplication::focusWidget();
    if (focused && isAncestorOf(focused))
        focused->clearFocus();
    setUndoPaused(true);
}

void ConfigureTagSetPage::updateTabs()
{
    if (m_currentTags) {
        m_tabs->setCurrentIndex(0);
        m_tabs->setVisible(m_currentProperties != nullptr);
    } else {
        if (m_currentProperties)
            m_tabs->setCurrentIndex(1);
        m_tabs->setVisible(false);
    }
    m_tabStack->setCurrentIndex(m_tabs->currentIndex());
}

void ConfigureTagSetPage::retranslate()
{
    updateTitle();
    m_name->retranslate();
    m_number->retranslate();
    m_colour->retranslate();
    m_tabs->setItemText(0, tr("Tags"));
    m_tabs->setItemText(1, tr("Properties"));
    setFinishButtonText(tr("Commit"));
}

void ConfigureTagSetPage::updateTitle()
{
    if (m_tagSetId < 0)
        return;
    const auto tagSet = Archive::ConstObjectPtr<TagSet>::find(std::uint32_t(m_tagSetId));
    // A tag set deleted while shown leaves the page as it was.
    if (!tagSet)
        return;
    m_title->setText(
        tr("Configure the %1 tag set").arg(tagSetTypeName(int(tagSet->type())).toLower()));
    const DisplayText name = tagSetDisplayName(std::uint32_t(m_tagSetId));
    undoManager()->setText(tr("Configure %1").arg(name.text.toLower()));
    QWidget* editor = m_name->editor();
    const bool blocked = editor->blockSignals(true);
    if (name.defaulted) {
        m_name->setValue(QVariant());
        m_name->setPlaceholderText(name.text);
    } else {
        m_name->setValue(name.text);
    }
    editor->blockSignals(blocked);
}

void ConfigureTagSetPage::refreshNumber()
{
    const auto tagSet = m_tagSetId < 0
                            ? Archive::ConstObjectPtr<TagSet>()
                            : Archive::ConstObjectPtr<TagSet>::find(std::uint32_t(m_tagSetId));
    if (tagSet)
        m_number->setValue(QVariant::fromValue(tagSet->userObjectId().number()));
}

void ConfigureTagSetPage::refreshColour()
{
    const auto tagSet = m_tagSetId < 0
                            ? Archive::ConstObjectPtr<TagSet>()
                            : Archive::ConstObjectPtr<TagSet>::find(std::uint32_t(m_tagSetId));
    if (tagSet)
        m_colour->setValue(QVariant::fromValue(tagSet->getColour()));
}

bool ConfigureTagSetPage::isValid() const
{
    if (m_currentTags && !m_currentTags->isValid())
        return false;
    return m_currentProperties ? m_currentProperties->isValid() : true;
}

void ConfigureTagSetPage::tagSetChanged(Archive::ObjectId tagSetId)
{
    if (m_tagSetId < 0 || tagSetId != Archive::ObjectId(m_tagSetId))
        return;
    updateTitle();
    refreshNumber();
    refreshColour();
    for (ConfigureTagSetWidget* widget : {m_currentTags, m_currentProperties})
        if (widget)
            widget->refreshTagSet();
}

void ConfigureTagSetPage::tagChanged(Archive::ObjectId tagId)
{
    if (m_tagSetId < 0 || UsageTracker::getTagSetForTag(tagId) != std::uint32_t(m_tagSetId))
        return;
    for (ConfigureTagSetWidget* widget : {m_currentTags, m_currentProperties})
        if (widget)
            widget->tagChanged(tagId);
}

void ConfigureTagSetPage::enter()
{
    // Back from a tag or period page, which paused this page's recording.
    undoManager()->resume();
}

bool ConfigureTagSetPage::leave(HelperLeaveReason reason)
{
    if (reason == HelperLeaveReason::Back && !confirmDiscardIfChanged())
        return false;
    if (reason == HelperLeaveReason::Finish && !checkFinish())
        return false;
    for (ConfigureTagSetWidget* widget : {m_currentTags, m_currentProperties})
        if (widget)
            widget->leave();
    m_currentTags = nullptr;
    m_currentProperties = nullptr;
    return true;
}

bool ConfigureTagSetPage::checkFinish()
{
    if (m_currentTags && !m_currentTags->canFinish()) {
        const auto [title, text] = m_currentTags->invalidMessage();
        if (!title.isEmpty())
            execNotice(title, text, tr("Ok"));
        return false;
    }
    return m_currentProperties ? m_currentProperties->canFinish() : true;
}

#include "helpers/configure_tags/configure_tags_helper_pages.h"

#include "helpers/configure_tags/numbered_tag_set_model.h"

#include "widgets/object_view_widget.h"
#include "widgets/tag_set_delegate.h"
#include "widgets/tovik_title_label.h"

#include "models/tags/engine_tag_model.h"
#include "models/tags/tag_model.h"

#include "commands/delete_tag_set_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "model/object_display_names.h"

#include "archive/object_access.h"

#include <QAbstractItemView>
#include <QAction>
#include <QItemSelectionModel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr Archive::ArrayId tagSetArray = 46;
// The default tag-set capacity; a project may allow more.
constexpr std::size_t initialTagSetBits = 40;

std::size_t tagSetSelectionSize()
{
    return std::max<std::size_t>(initialTagSetBits, Archive::arrayIdLimit(tagSetArray));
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

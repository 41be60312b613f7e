#include "helpers/exception_date_range_list_edit.h"

#include "widgets/theme_icons.h"
#include "widgets/tovik_item_delegate.h"

#include "zelkor_widgets/action_tool_tip.h"
#include "zelkor_widgets/shrink_wrapped_list_view.h"

#include <QAction>
#include <QDateEdit>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QStandardItemModel>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QIcon exceptionListIcon(QStringView name)
{
    return createThemeIcon(name, {{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}});
}

} // namespace

ExceptionDateRangeListEdit::ExceptionDateRangeListEdit(QWidget* parent)
    : TranslatableWidget(parent), m_toolBar(new QToolBar(this)), m_title(new QLabel),
      m_addAction(new QAction(this)), m_deleteAction(new QAction(this)),
      m_list(new ShrinkWrappedListView(this)), m_model(new QStandardItemModel(this)),
      m_editor(new QWidget(this)), m_prompt(new QLabel(m_editor)),
      m_startLabel(new QLabel(m_editor)), m_endLabel(new QLabel(m_editor)),
      m_startEdit(new QDateEdit(m_editor)), m_endEdit(new QDateEdit(m_editor)),
      m_commit(new QToolButton(m_editor))
{
    qRegisterMetaType<Scheduling::DateRange>("Scheduling::DateRange");
    qRegisterMetaType<std::vector<Scheduling::DateRange>>("std::vector<Scheduling::DateRange>");
    m_title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_toolBar->addWidget(m_title);
    m_toolBar->addAction(m_addAction);
    m_toolBar->addAction(m_deleteAction);
    m_deleteAction->setEnabled(false);
    // A tool bar's buttons take no focus: these take it from Tab, ahead of the rows below them,
    // so that exceptions can be added and deleted from the keyboard.
    for (QAction* action : {m_addAction, m_deleteAction})
        m_toolBar->widgetForAction(action)->setFocusPolicy(Qt::TabFocus);

    m_model->setSortRole(Qt::UserRole);
    // The list is as wide as the panel and exactly as tall as its rows, so an empty list takes
    // no room below its title.
    m_list->setExpandingOrientations(ShrinkWrappedListView::ShrinkHeight);
    m_list->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setModel(m_model);
    m_list->setItemDelegate(new TovikItemDelegate(m_list));
    fitListToRows();
    // A click on the list's own place gives it the keyboard for the Delete key; Tab passes it by,
    // as there is nothing there that would show the focus.
    setFocusPolicy(Qt::ClickFocus);
    QWidget* addButton = m_toolBar->widgetForAction(m_addAction);
    QWidget* deleteButton = m_toolBar->widgetForAction(m_deleteAction);
    setTabOrder(this, addButton);
    setTabOrder(addButton, deleteButton);
    setTabOrder(deleteButton, m_list);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The rows start right under their tool bar, as under a header.
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_list);

    m_editor->hide();
    auto* grid = new QGridLayout(m_editor);
    grid->addWidget(m_prompt, 0, 0, 1, 3, Qt::AlignLeft);
    grid->addWidget(m_startLabel, 1, 0, Qt::AlignRight);
    grid->addWidget(m_startEdit, 1, 1, Qt::AlignLeft);
    grid->addWidget(m_endLabel, 2, 0, Qt::AlignRight);
    grid->addWidget(m_endEdit, 2, 1, Qt::AlignLeft);
    grid->addWidget(m_commit, 3, 2, Qt::AlignRight);
    grid->setColumnStretch(2, 1);
    for (QDateEdit* edit : {m_startEdit, m_endEdit}) {
        edit->setTimeSpec(Qt::UTC);
        // A date counts once typed in full: the first digit of "30" alone would otherwise
        // be the 3rd and pull the other date of the range with it.
        edit->setKeyboardTracking(false);
        edit->installEventFilter(this);
    }
    updateIcons();

    connect(m_addAction, &QAction::triggered, this, &ExceptionDateRangeListEdit::showRangeEditor);
    connect(m_deleteAction, &QAction::triggered, this,
            [this] { removeRanges(m_list->selectionModel()->selectedIndexes()); });
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ExceptionDateRangeListEdit::updateActions);
    connect(m_startEdit, &QDateEdit::dateChanged, this, [this](const QDate& start) {
        if (m_endEdit->date() < start)
            m_endEdit->setDate(start);
    });
    connect(m_endEdit, &QDateEdit::dateChanged, this, [this](const QDate& end) {
        if (end < m_startEdit->date())
            m_startEdit->setDate(end);
    });
    connect(m_commit, &QToolButton::clicked, this, &ExceptionDateRangeListEdit::commitRange);
}

ExceptionDateRangeListEdit::~ExceptionDateRangeListEdit()
{
    PopoverWidget::closePopover(m_popover);
}

void ExceptionDateRangeListEdit::appendRow(const Scheduling::DateRange& range)
{
    auto* item = new QStandardItem(range.toString(QLocale::ShortFormat));
    item->setData(QVariant::fromValue(range), Qt::UserRole);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    m_model->appendRow(item);
}

void ExceptionDateRangeListEdit::setRanges(const std::vector<Scheduling::DateRange>& ranges)
{
    m_model->clear();
    std::vector<Scheduling::DateRange> sorted = ranges;
    std::sort(sorted.begin(), sorted.end());
    for (const auto& range : sorted)
        appendRow(range);
    updateActions();
}

std::vector<Scheduling::DateRange> ExceptionDateRangeListEdit::ranges() const
{
    std::vector<Scheduling::DateRange> ranges;
    for (int row = 0; row < m_model->rowCount(); ++row)
        ranges.push_back(m_model->item(row)->data(Qt::UserRole).value<Scheduling::DateRange>());
    return ranges;
}

void ExceptionDateRangeListEdit::addRange(const Scheduling::DateRange& range)
{
    const auto existing = ranges();
    if (std::find(existing.begin(), existing.end(), range) != existing.end())
        return;
    auto all = existing;
    all.push_back(range);
    setRanges(all);
    emit rangeAdded(range);
}

void ExceptionDateRangeListEdit::removeRanges(const QModelIndexList& selected)
{
    std::vector<Scheduling::DateRange> removed;
    for (const QModelIndex& index : selected)
        removed.push_back(index.data(Qt::UserRole).value<Scheduling::DateRange>());
    for (const auto& range : removed) {
        for (int row = 0; row < m_model->rowCount(); ++row) {
            if (m_model->item(row)->data(Qt::UserRole).value<Scheduling::DateRange>() == range) {
                m_model->removeRow(row);
                break;
            }
        }
    }
    updateActions();
    emit rangesRemoved(removed);
}

void ExceptionDateRangeListEdit::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    updateActions();
}

void ExceptionDateRangeListEdit::fitListToRows()
{
    // A scroll area would otherwise keep the room of its scroll bars as its least height.
    m_list->setMaximumHeight(m_list->sizeHint().height());
}

void ExceptionDateRangeListEdit::updateActions()
{
    // An empty list takes no room: Tab passes it by, and a keyboard that was on the last rows
    // or on Delete goes to Add.
    const bool empty = m_model->rowCount() == 0;
    m_list->setFocusPolicy(empty ? Qt::NoFocus : Qt::StrongFocus);
    QWidget* addButton = m_toolBar->widgetForAction(m_addAction);
    QWidget* deleteButton = m_toolBar->widgetForAction(m_deleteAction);
    if (empty && !m_readOnly && (m_list->hasFocus() || deleteButton->hasFocus()))
        addButton->setFocus(Qt::OtherFocusReason);
    m_addAction->setEnabled(!m_readOnly);
    m_deleteAction->setEnabled(!m_readOnly && m_list->selectionModel() &&
                               m_list->selectionModel()->hasSelection());
}

void ExceptionDateRangeListEdit::allowAdding()
{
    m_addRefused = false;
    m_addAction->setToolTip(tr("Add a new exception"));
}

void ExceptionDateRangeListEdit::refuseAdding(const QString& toolTip)
{
    m_addRefused = true;
    m_addAction->setToolTip(toolTip);
}

void ExceptionDateRangeListEdit::setTitle(const QString& title)
{
    m_title->setText(title);
}

void ExceptionDateRangeListEdit::showRangeEditor()
{
    m_startEdit->setDate(QDate::currentDate());
    m_endEdit->setDate(QDate::currentDate());
    QWidget* button = m_toolBar->widgetForAction(m_addAction);
    const QRect anchor = button ? button->geometry() : QRect();
    m_popover = PopoverWidget::showPopover(m_editor, m_toolBar, anchor, Qt::BottomEdge, true);
    m_startEdit->setFocus();
}

void ExceptionDateRangeListEdit::commitRange()
{
    // Take what is typed but not yet entered; the range rules above apply to it as well.
    m_startEdit->interpretText();
    m_endEdit->interpretText();
    addRange({m_startEdit->date(), m_endEdit->date()});
    PopoverWidget::closePopover(m_popover);
    m_editor->hide();
}

void ExceptionDateRangeListEdit::retranslate()
{
    m_prompt->setText(tr("Range of dates on which this event shall not begin:"));
    m_startLabel->setText(tr("Start"));
    m_endLabel->setText(tr("End"));
    if (!m_addRefused) {
        m_addAction->setText(tr("Add a new exception"));
        m_addAction->setToolTip(makeActionToolTip(tr("Add a new exception"), {}, QString()));
    }
    m_deleteAction->setText(tr("Delete"));
    m_deleteAction->setToolTip(makeActionToolTip(tr("Delete"), m_deleteAction->shortcut(),
                                                 tr("Remove the selected exception")));
    m_commit->setToolTip(makeActionToolTip(tr("Commit"), {}, QString()));
    setRanges(ranges());
}

void ExceptionDateRangeListEdit::updateIcons()
{
    m_addAction->setIcon(exceptionListIcon(u"add"));
    m_deleteAction->setIcon(exceptionListIcon(u"delete"));
    m_commit->setIcon(exceptionListIcon(u"commit"));
    const int side = style()->pixelMetric(QStyle::PM_ToolBarIconSize);
    m_commit->setIconSize(QSize(side, side));
}

bool ExceptionDateRangeListEdit::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete) {
            event->accept();
            return true;
        }
    }
    if (event->type() == QEvent::StyleChange)
        updateIcons();
    // The list asks for a new layout whenever its rows change.
    if (event->type() == QEvent::LayoutRequest)
        fitListToRows();
    return TranslatableWidget::event(event);
}

void ExceptionDateRangeListEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete) {
        if (m_deleteAction->isEnabled())
            m_deleteAction->trigger();
        event->accept();
        return;
    }
    TranslatableWidget::keyPressEvent(event);
}

bool ExceptionDateRangeListEdit::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_startEdit || watched == m_endEdit) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            commitRange();
            return true;
        }
    }
    return TranslatableWidget::eventFilter(watched, event);
}

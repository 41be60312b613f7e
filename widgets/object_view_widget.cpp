#include "widgets/object_view_widget.h"

#include "widgets/theme_icons.h"
#include "widgets/tovik_header_label.h"
#include "zelkor_core/assertions.h"

#include <QAction>
#include <QActionEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The tool bar's title: as wide as its text on one line where the tool bar has the room, and
// wrapped into more lines, as tall as they need, where the tool bar gives it less, so that the
// buttons beside it stay on the bar. The tool bar lays out by size hints, not height for width.
class ObjectViewTitleLabel : public QLabel
{
public:
    ObjectViewTitleLabel() { setWordWrap(true); }

    QSize sizeHint() const override
    {
        if (text().isEmpty())
            return QLabel::sizeHint();
        const QMargins margins = contentsMargins();
        const QRect line = fontMetrics().boundingRect(
            QRect(0, 0, 100000, 1000), int(alignment()) | Qt::TextSingleLine, text());
        const int oneLine = line.width() + margins.left() + margins.right() + 2 * margin() + 1;
        const bool narrower = testAttribute(Qt::WA_Resized) && width() < oneLine;
        return QSize(oneLine, heightForWidth(narrower ? width() : oneLine));
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        if (event->size().width() != event->oldSize().width())
            updateGeometry();
    }
};

} // namespace

ObjectViewWidget::ObjectViewWidget(QAbstractItemView* view,
                                   ObjectViewActionInterface* actionInterface, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent), m_titleLabel(new ObjectViewTitleLabel),
      m_emptyHeader(new TovikHeaderLabel), m_emptyPage(new QWidget), m_toolBar(new QToolBar(this)),
      m_pages(new QStackedWidget(this)), m_view(view), m_addAction(new QAction(this)),
      m_deleteAction(new QAction(this)), m_editAction(new QAction(this)),
      m_settingsAction(new QAction(this)), m_separator(nullptr),
      m_actionInterface(actionInterface ? actionInterface : this)
{
    ZELKOR_ASSERT(view);
    m_deleteAction->setVisible(false);
    m_deleteAction->setEnabled(false);
    m_deleteAction->setShortcuts({QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)});
    // The keys act inside this widget only, so two object views in one window do not compete.
    m_deleteAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(m_deleteAction);
    m_editAction->setVisible(false);
    m_editAction->setEnabled(false);
    m_settingsAction->setVisible(false);
    connect(m_addAction, &QAction::triggered, this, [this] { emit addNewItem(); });
    connect(m_deleteAction, &QAction::triggered, this,
            [this] { emit deleteItems(selectedIndexes()); });
    connect(m_editAction, &QAction::triggered, this, [this] { emit editItems(selectedIndexes()); });

    auto* spacer = new QWidget;
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolBar->addWidget(m_titleLabel);
    m_toolBar->addWidget(spacer);
    m_toolBar->addAction(m_addAction);
    m_toolBar->addAction(m_editAction);
    m_toolBar->addAction(m_deleteAction);
    m_separator = m_toolBar->addSeparator();
    m_toolBar->addAction(m_settingsAction);
    m_toolBar->installEventFilter(this);
    // A tool bar's buttons take no focus: these take it from Tab, so that Add (the only way to
    // a first item) and its neighbours are in reach of the keyboard.
    for (QAction* action : {m_addAction, m_editAction, m_deleteAction, m_settingsAction})
        if (QWidget* button = m_toolBar->widgetForAction(action))
            button->setFocusPolicy(Qt::TabFocus);

    m_emptyHeader->setHiddenWhenEmpty(TovikHeaderLabel::Title | TovikHeaderLabel::Description,
                                      true);
    auto* emptyLayout = new QVBoxLayout(m_emptyPage);
    emptyLayout->setContentsMargins(0, 0, 0, 0);
    emptyLayout->addWidget(m_emptyHeader);
    emptyLayout->addStretch(1);

    m_view->setAttribute(Qt::WA_MouseTracking);
    if (auto* frame = qobject_cast<QFrame*>(m_view))
        frame->setFrameShape(QFrame::NoFrame);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pages->addWidget(m_emptyPage);
    m_pages->addWidget(m_view);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_toolBar, 0);
    layout->addWidget(m_pages, 1);
    setTabOrder(m_toolBar, m_view);
    // Through its focus proxy this widget takes Tab's turn for the list, ahead of the tool bar:
    // the list follows this widget in the focus chain, so that Tab goes on from the list to Add
    // and its neighbours. Tab order needs both ends to take focus, so this widget does briefly.
    const Qt::FocusPolicy policy = focusPolicy();
    setFocusPolicy(Qt::TabFocus);
    setTabOrder(this, m_view);
    setFocusPolicy(policy);
    setFocusProxy(m_view);

    updateSeparator();
    loadIcons();
    if (QAbstractItemModel* model = m_view->model())
        connectModel(model);
    showRightPage();
}

ObjectViewWidget* ObjectViewWidget::create(std::unique_ptr<QAbstractItemView> view,
                                           ObjectViewActionInterface* actionInterface,
                                           QWidget* parent)
{
    ZELKOR_ASSERT(view);
    return new ObjectViewWidget(view.release(), actionInterface, parent);
}

ObjectViewWidget* ObjectViewWidget::createListView(ObjectViewActionInterface* actionInterface,
                                                   QWidget* parent)
{
    return create(std::make_unique<QListView>(), actionInterface, parent);
}

void ObjectViewWidget::setModel(QAbstractItemModel* model, const QModelIndex& root)
{
    if (QAbstractItemModel* old = m_view->model())
        disconnect(old, nullptr, this, nullptr);
    m_view->setModel(model);
    setRootIndex(root);
    if (model)
        connectModel(model);
    showRightPage();
}

void ObjectViewWidget::connectModel(QAbstractItemModel* model)
{
    connect(model, &QAbstractItemModel::rowsInserted, this, &ObjectViewWidget::showRightPage);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &ObjectViewWidget::showRightPage);
    connect(model, &QAbstractItemModel::modelReset, this, &ObjectViewWidget::showRightPage);
    // A model deleted while shown has no rows left (the view may not have let go of it yet).
    // Bound to the pages, so a model that outlives them (a child of this widget) calls nothing.
    connect(model, &QObject::destroyed, m_pages, [pages = m_pages] { pages->setCurrentIndex(0); });
}

void ObjectViewWidget::setRootIndex(const QModelIndex& index)
{
    const bool foreign = index.isValid() && index.model() != m_view->model();
    m_view->setRootIndex(foreign ? QModelIndex() : index);
    showRightPage();
}

QModelIndex ObjectViewWidget::rootIndex() const
{
    return m_view->rootIndex();
}

void ObjectViewWidget::setItemDelegate(QAbstractItemDelegate* delegate)
{
    m_view->setItemDelegate(delegate);
}

QModelIndexList ObjectViewWidget::selectedIndexes() const
{
    const QItemSelectionModel* selection = m_view->selectionModel();
    return selection ? selection->selectedIndexes() : QModelIndexList();
}

void ObjectViewWidget::clearSelection()
{
    m_view->clearSelection();
}

QAction* ObjectViewWidget::action(int kind) const
{
    switch (kind) {
    case Add:
        return m_addAction;
    case Delete:
        return m_deleteAction;
    case Edit:
        return m_editAction;
    case Settings:
        return m_settingsAction;
    default:
        return nullptr;
    }
}

void ObjectViewWidget::setTitle(const QString& text)
{
    m_titleLabel->setText(text);
}

void ObjectViewWidget::setEmptyTitle(const QString& text)
{
    m_emptyHeader->setTitle(text);
}

void ObjectViewWidget::setEmptyDescription(const QString& text)
{
    m_emptyHeader->setDescription(text);
}

void ObjectViewWidget::retranslate()
{
    m_actionInterface->retranslateAddAction(m_addAction);
    m_actionInterface->retranslateEditAction(m_editAction);
    m_actionInterface->retranslateDeleteAction(m_deleteAction);
    m_actionInterface->retranslateSettingsAction(m_settingsAction);
}

void ObjectViewWidget::retranslateAddAction(QAction* action)
{
    action->setText(tr("Add"));
}

void ObjectViewWidget::retranslateEditAction(QAction* action)
{
    action->setText(tr("Edit"));
}

void ObjectViewWidget::retranslateDeleteAction(QAction* action)
{
    action->setText(tr("Delete"));
}

void ObjectViewWidget::retranslateSettingsAction(QAction* action)
{
    action->setText(tr("Settings"));
}

bool ObjectViewWidget::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        loadIcons();
    return TranslatableWidget<QWidget, Ui::NoForm>::event(event);
}

bool ObjectViewWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_toolBar && event->type() == QEvent::ActionChanged &&
        static_cast<QActionEvent*>(event)->action() != m_separator) {
        updateSeparator();
    }
    return TranslatableWidget<QWidget, Ui::NoForm>::eventFilter(watched, event);
}

void ObjectViewWidget::showRightPage()
{
    const QAbstractItemModel* model = m_view->model();
    const bool rows = model && model->hasChildren(m_view->rootIndex());
    // The list lets go of the focus before the page changes: the focus of a list that has just
    // lost its last row goes to Add and not to the empty page.
    if (!rows)
        updateViewFocus(false);
    m_pages->setCurrentIndex(rows ? 1 : 0);
    if (rows)
        updateViewFocus(true);
    updateViewFocusProxy();
}

// The hidden list of an empty view takes no focus: as the widget's focus proxy it would take
// Tab's turn without taking the focus, and Tab would stay where it was.
void ObjectViewWidget::updateViewFocus(bool shown)
{
    if (!shown && !m_viewFocusHeld) {
        m_viewFocusPolicy = m_view->focusPolicy();
        const bool focused = m_view->hasFocus();
        m_view->setFocusPolicy(Qt::NoFocus);
        QWidget* add = m_toolBar->widgetForAction(m_addAction);
        if (focused && add && m_addAction->isVisible())
            add->setFocus(Qt::OtherFocusReason);
        m_viewFocusHeld = true;
    } else if (shown && m_viewFocusHeld) {
        m_view->setFocusPolicy(m_viewFocusPolicy);
        m_viewFocusHeld = false;
    }
}

// The focus given to an empty view (a page giving this widget the focus) passes on to Add. Set
// only after the page has changed: the stack clears the focus of a page it hides, and through
// the proxy that would be Add's.
void ObjectViewWidget::updateViewFocusProxy()
{
    QWidget* add = m_toolBar->widgetForAction(m_addAction);
    if (m_viewFocusHeld && !m_viewFocusProxyHeld && add && m_addAction->isVisible()) {
        m_viewFocusProxy = m_view->focusProxy();
        m_view->setFocusProxy(add);
        m_viewFocusProxyHeld = true;
    } else if (!m_viewFocusHeld && m_viewFocusProxyHeld) {
        m_view->setFocusProxy(m_viewFocusProxy);
        m_viewFocusProxyHeld = false;
    }
}

void ObjectViewWidget::updateSeparator()
{
    const bool grouped =
        m_addAction->isVisible() || m_deleteAction->isVisible() || m_editAction->isVisible();
    m_separator->setVisible(m_settingsAction->isVisible() && grouped);
}

void ObjectViewWidget::loadIcons()
{
    const std::initializer_list<ThemeIconVariant> variants = {{QIcon::Normal, QIcon::Off},
                                                              {QIcon::Disabled, QIcon::Off}};
    m_addAction->setIcon(createThemeIcon(u"add", variants));
    m_deleteAction->setIcon(createThemeIcon(u"delete", variants));
    m_editAction->setIcon(createThemeIcon(u"edit", variants));
    m_settingsAction->setIcon(createThemeIcon(u"settings", variants));
}

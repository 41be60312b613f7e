#include "helpers/interactions/transforms/assignment_transform_widget.h"

#include "widgets/theme_icons.h"
#include "widgets/tovik_overlay_dialog.h"
#include "widgets/tovik_subtitle_label.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QListView>
#include <QToolBar>
#include <QVBoxLayout>

AssignmentTransformWidget::AssignmentTransformWidget(QWidget* parent)
    : IntegrationTransformPropertiesWidget(parent), m_edit(new QAction(this)),
      m_clear(new QAction(this)), m_subtitle(new TovikSubtitleLabel), m_list(new QListView)
{
    m_edit->setEnabled(false);
    m_clear->setEnabled(false);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* tools = new QToolBar;
    auto* push = new QWidget;
    push->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    tools->addWidget(push);
    tools->addAction(m_edit);
    tools->addAction(m_clear);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_subtitle);
    layout->addWidget(tools);
    layout->addWidget(m_list, 1);
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_list);
    m_list->installEventFilter(this);
    updateIcons();
    connect(m_edit, &QAction::triggered, this, [this] { openForSelection(); });
    connect(m_clear, &QAction::triggered, this, [this] { apply(QVariant()); });
    connect(m_list, &QListView::doubleClicked, this,
            [this](const QModelIndex& index) { openForRow(index); });
}

void AssignmentTransformWidget::setUp(QAbstractItemModel* model, QAbstractItemDelegate* delegate,
                                      TovikOverlayDialog* dialog)
{
    m_list->setModel(model);
    m_list->setItemDelegate(delegate);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &AssignmentTransformWidget::updateActions);
    dialog->hide();
    connect(dialog, &TovikOverlayDialog::finished, this, [this](const QVariant& result) {
        if (result.isValid())
            apply(result);
        m_list->setFocus(Qt::OtherFocusReason);
    });
}

QModelIndexList AssignmentTransformWidget::selectedRows() const
{
    return m_list->selectionModel() ? m_list->selectionModel()->selectedIndexes()
                                    : QModelIndexList();
}

bool AssignmentTransformWidget::mayOpen(const TovikOverlayDialog* dialog) const
{
    return !dialog->isVisible() && !selectedRows().isEmpty();
}

void AssignmentTransformWidget::applyToSelection(const QVariant& value, int role)
{
    for (const QModelIndex& index : selectedRows())
        m_list->model()->setData(index, value, role);
}

void AssignmentTransformWidget::updateActions()
{
    const bool selected = !selectedRows().isEmpty();
    m_edit->setEnabled(selected);
    m_clear->setEnabled(selected);
}

void AssignmentTransformWidget::updateIcons()
{
    const ThemeIconVariant normal{QIcon::Normal, QIcon::Off};
    const ThemeIconVariant disabled{QIcon::Disabled, QIcon::Off};
    m_edit->setIcon(createThemeIcon(u"edit", {normal, disabled}));
    m_clear->setIcon(createThemeIcon(u"delete", {normal, disabled}));
}

bool AssignmentTransformWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_list || event->type() != QEvent::KeyPress)
        return IntegrationTransformPropertiesWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        openForDigit(key - Qt::Key_0);
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Consumed also without a selection, when nothing opens.
        openForSelection();
        return true;
    }
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        apply(QVariant());
        return true;
    }
    return IntegrationTransformPropertiesWidget::eventFilter(watched, event);
}

void AssignmentTransformWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        updateIcons();
    IntegrationTransformPropertiesWidget::changeEvent(event);
}

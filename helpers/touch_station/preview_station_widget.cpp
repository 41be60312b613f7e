#include "helpers/touch_station/preview_station_widget.h"

#include "widgets/arrow_icons.h"
#include "widgets/image_view.h"
#include "widgets/theme_fonts.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* stepButton(QAction* action, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    const int side = parent->style()->pixelMetric(QStyle::PM_LargeIconSize, nullptr, parent);
    button->setIconSize(QSize(side, side));
    return button;
}

} // namespace

PreviewStationWidget::PreviewStationWidget(QWidget* parent)
    : QWidget(parent), m_previousAction(new QAction(this)), m_nextAction(new QAction(this)),
      m_imageView(new ImageView(this)), m_caption(new QLabel(this))
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(stepButton(m_previousAction, this), 0, Qt::AlignVCenter);
    row->addWidget(m_imageView, 1);
    row->addWidget(stepButton(m_nextAction, this), 0, Qt::AlignVCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row, 1);
    layout->addWidget(m_caption, 0, Qt::AlignHCenter);
    m_caption->setFont(titleFont());
    m_caption->setAlignment(Qt::AlignCenter);
    connect(m_previousAction, &QAction::triggered, this, &PreviewStationWidget::previous);
    connect(m_nextAction, &QAction::triggered, this, &PreviewStationWidget::next);
    updateIcons();
}

void PreviewStationWidget::setModel(QAbstractItemModel* model)
{
    if (model == m_model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    setRootIndex(QModelIndex());
}

void PreviewStationWidget::setRootIndex(const QModelIndex& root)
{
    m_root = root;
    m_rowRoot = root.isValid();
    m_currentRow = -1;
    if (rowCount() < 1) {
        updateSteps();
        return;
    }
    m_currentRow = 0;
    emit indexChanged(currentIndex());
    refresh();
}

int PreviewStationWidget::rowCount() const
{
    if (!m_model || (m_rowRoot && (!m_root.isValid() || m_root.model() != m_model)))
        return 0;
    return m_model->rowCount(m_root);
}

void PreviewStationWidget::setCurrentIndex(const QModelIndex& index)
{
    int row = -1;
    if (index.isValid() && index.model() == m_model && index.parent() == QModelIndex(m_root))
        row = index.row();
    moveTo(row);
}

QModelIndex PreviewStationWidget::currentIndex() const
{
    if (m_currentRow < 0 || m_currentRow >= rowCount())
        return {};
    return m_model->index(m_currentRow, 0, m_root);
}

void PreviewStationWidget::moveTo(int row)
{
    if (row < 0 || row >= rowCount())
        row = -1;
    if (row == m_currentRow)
        return;
    m_currentRow = row;
    emit indexChanged(currentIndex());
    refresh();
}

void PreviewStationWidget::previous()
{
    int row = m_currentRow;
    if (row < 1)
        row = rowCount();
    moveTo(row - 1);
}

void PreviewStationWidget::next()
{
    const int row = m_currentRow + 1;
    moveTo(row < rowCount() ? row : 0);
}

void PreviewStationWidget::setTextRole(int role)
{
    if (role == m_textRole)
        return;
    m_textRole = role;
    refresh();
}

void PreviewStationWidget::setImageRole(int role)
{
    if (role == m_imageRole)
        return;
    m_imageRole = role;
    refresh();
}

void PreviewStationWidget::setPlaceholderText(const QString& text)
{
    if (text == m_placeholder)
        return;
    m_placeholder = text;
    if (!currentIndex().isValid())
        m_imageView->setText(m_placeholder);
}

void PreviewStationWidget::setCaptionVisible(bool visible)
{
    m_caption->setVisible(visible);
}

void PreviewStationWidget::updateSteps()
{
    // The arrows step only where there is another row to go to: with one row shown, both would
    // come back to it.
    const int rows = rowCount();
    const bool steps = rows > 1 || (rows == 1 && m_currentRow < 0);
    m_previousAction->setEnabled(steps);
    m_nextAction->setEnabled(steps);
}

void PreviewStationWidget::refresh()
{
    updateSteps();
    const QModelIndex index = currentIndex();
    if (!index.isValid()) {
        m_imageView->setPixmap(QPixmap());
        m_imageView->setText(m_placeholder);
        m_caption->clear();
        return;
    }
    const QVariant image = index.data(m_imageRole);
    QPixmap pixmap;
    // A pixmap as it is, another value converted; one that does not convert draws none.
    if (image.userType() == QMetaType::QPixmap || image.canConvert<QPixmap>())
        pixmap = image.value<QPixmap>();
    m_imageView->setPixmap(pixmap);
    const QString text = index.data(m_textRole).toString();
    m_imageView->setText(text);
    m_caption->setText(text);
}

void PreviewStationWidget::updateIcons()
{
    const auto [left, right] =
        arrowIconPair(QStyle::PM_LargeIconSize, style(), devicePixelRatioF());
    m_previousAction->setIcon(left);
    m_nextAction->setIcon(right);
}

void PreviewStationWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        updateIcons();
    QWidget::changeEvent(event);
}

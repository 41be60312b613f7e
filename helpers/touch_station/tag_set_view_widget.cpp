#include "helpers/touch_station/tag_set_view_widget.h"

#include "helpers/touch_station/tag_set_item_delegate.h"

#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

TagSetViewWidget::TagSetViewWidget(QAbstractItemModel* model, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent), m_view(new QListView(this)),
      m_heading(new QLabel(this)), m_delegate(new TagSetItemDelegate(m_view)), m_model(model)
{
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setMouseTracking(true);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_delegate->tagSetIdRole = Qt::UserRole;
    m_view->setItemDelegate(m_delegate);
    m_view->setModel(model);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_heading);
    layout->addWidget(m_view, 1);
    setFocusProxy(m_view);
}

void TagSetViewWidget::retranslate()
{
    m_heading->setText(tr("Select which tag sets are visible"));
}

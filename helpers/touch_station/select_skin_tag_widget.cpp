#include "helpers/touch_station/select_skin_tag_widget.h"

#include "helpers/touch_station/tagged_skins_model.h"
#include "helpers/touch_station/theme_model_coordinator.h"

#include "widgets/tovik_item_delegate.h"

#include <QListView>
#include <QVBoxLayout>

SelectSkinTagWidget::SelectSkinTagWidget(ThemeModelCoordinator* coordinator, QWidget* parent)
    : QWidget(parent), m_model(coordinator->taggedSkins()), m_view(new QListView(this))
{
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setMouseTracking(true);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    auto* delegate = new TovikItemDelegate(m_view);
    delegate->itemTemplate.options |= CardStyle::ShowDetailedText | CardStyle::ShowArrow;
    delegate->detailRole = TaggedSkinsModel::SkinTextRole;
    m_view->setItemDelegate(delegate);
    m_view->setModel(m_model);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    setFocusProxy(m_view);
    connect(m_view, &QAbstractItemView::clicked, this, &SelectSkinTagWidget::tagSelected);
    showTagSet(coordinator->hasSkinTagSet(), coordinator->skinTagSet());
    connect(coordinator, &ThemeModelCoordinator::currentSkinTagsetChanged, this,
            [this](Archive::ObjectId tagSetId) { showTagSet(true, tagSetId); });
}

void SelectSkinTagWidget::showTagSet(bool hasTagSet, std::uint32_t tagSetId)
{
    m_view->setRootIndex(hasTagSet ? m_model->indexOfTagSet(tagSetId) : QModelIndex());
}

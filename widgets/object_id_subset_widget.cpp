#include "widgets/object_id_subset_widget.h"

#include "programming/presets/ordered_subset_of_object_ids.h"
#include "widgets/object_card.h"
#include "zelkor_widgets/drag_box_layout.h"
#include "zelkor_widgets/semi_scroll_area.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

ObjectIdSubsetWidget::ObjectIdSubsetWidget(OrderedSubsetOfObjectIds* subset, NameLookup* nameLookup,
                                           QWidget* parent)
    : QWidget(parent), m_subset(subset), m_nameLookup(nameLookup)
{
    auto* content = new QWidget;
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    m_includedTitle = new QLabel(content);
    m_memberContainer = new QWidget(content);
    m_memberLayout = new DragBoxLayout(QBoxLayout::TopToBottom, m_memberContainer);
    m_memberLayout->setContentsMargins(0, 0, 0, 0);
    m_memberLayout->setSpacing(0);
    m_excludedTitle = new QLabel(content);
    m_candidateContainer = new QWidget(content);
    m_candidateLayout = new QVBoxLayout(m_candidateContainer);
    m_candidateLayout->setContentsMargins(0, 0, 0, 0);
    m_candidateLayout->setSpacing(0);
    contentLayout->addWidget(m_includedTitle);
    contentLayout->addWidget(m_memberContainer);
    contentLayout->addWidget(m_excludedTitle);
    contentLayout->addWidget(m_candidateContainer);
    contentLayout->addStretch(1);

    m_scrollArea = new SemiScrollArea(Qt::Vertical, this);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setFillViewport(true);
    m_scrollArea->autoScroll = true;
    m_scrollArea->setWidget(content);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scrollArea);

    if (m_subset) {
        connect(m_subset, &OrderedSubsetOfObjectIds::reset, this, &ObjectIdSubsetWidget::rebuild);
        connect(m_subset, &OrderedSubsetOfObjectIds::subsetChanged, this,
                &ObjectIdSubsetWidget::rebuild);
    }
    connect(m_memberLayout, &DragBoxLayout::itemDropped, this, &ObjectIdSubsetWidget::dropped);
}

void ObjectIdSubsetWidget::setIncludedTitle(const QString& text)
{
    m_includedTitle->setText(text);
}

void ObjectIdSubsetWidget::setExcludedTitle(const QString& text)
{
    m_excludedTitle->setText(text);
}

void ObjectIdSubsetWidget::scrollToStart()
{
    m_scrollArea->ensureVisible(0, -1);
}

void ObjectIdSubsetWidget::retireCards(QLayout* layout)
{
    // A rebuild may run inside the press handler of one of these cards: they leave the layout
    // and vanish at once, and are deleted once control is back in the event loop.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

void ObjectIdSubsetWidget::rebuild()
{
    if (m_handlingDrop) {
        m_rebuildPending = true;
        return;
    }
    m_rebuildPending = false;
    retireCards(m_memberLayout);
    retireCards(m_candidateLayout);
    if (!m_subset)
        return;
    const OrderedSubsetOfObjectIds::Ids& members = m_subset->subset();
    for (unsigned int id : members) {
        auto* card = new ObjectCard(m_subset, m_nameLookup);
        card->objectId = id;
        m_memberLayout->addWidget(card);
    }
    int candidates = 0;
    for (unsigned int id : m_subset->available()) {
        ++candidates;
        if (std::find(members.begin(), members.end(), id) != members.end())
            continue;
        auto* card = new ObjectCard(m_subset, m_nameLookup, m_candidateContainer);
        card->objectId = id;
        m_candidateLayout->addWidget(card);
    }
    m_includedTitle->setVisible(!members.empty());
    m_excludedTitle->setVisible(int(members.size()) != candidates);
}

void ObjectIdSubsetWidget::dropped(QWidget* widget)
{
    auto* card = dynamic_cast<ObjectCard*>(widget);
    if (!card || !m_subset)
        return;
    const int from = m_subset->indexInSubset(card->objectId);
    if (from == -1)
        return;
    const int to = m_memberLayout->indexOf(card);
    if (to < 0)
        return;
    // The layout already shows the new order; the subset follows without a rebuild. The member
    // layout is still finishing the drop, so a rebuild asked for meanwhile (an owner that sets
    // the subset again on the new order) waits until control is back in the event loop.
    m_handlingDrop = true;
    m_subset->moveInSubset(card->objectId, from < to ? to + 1 : to);
    m_handlingDrop = false;
    if (m_rebuildPending)
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_rebuildPending)
                    rebuild();
            },
            Qt::QueuedConnection);
}

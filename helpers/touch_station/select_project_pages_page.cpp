#include "helpers/touch_station/select_project_pages_page.h"

#include "helpers/touch_station/page_model_coordinator.h"
#include "helpers/touch_station/page_type_filter_model.h"
#include "helpers/touch_station/project_page_card_delegate.h"
#include "helpers/touch_station/project_page_templates_model.h"

#include "widgets/card_button.h"
#include "widgets/tovik_header_label.h"

#include <QListView>
#include <QVBoxLayout>

namespace {

constexpr int projectPageDetailRole = Qt::UserRole + 2;

} // namespace

SelectProjectPagesPage::SelectProjectPagesPage(QWidget* helper, PageModelCoordinator* coordinator)
    : HelperPage(helper), m_coordinator(coordinator), m_header(new TovikHeaderLabel(this)),
      m_pageList(new QListView(this)), m_renameButton(new CardButton(this)),
      m_cardDelegate(new ProjectPageCardDelegate(this)),
      m_filter(new PageTypeFilterModel({Touch::PageTemplateType::Spaces}, this))
{
    m_header->setHiddenWhenEmpty(TovikHeaderLabel::Title | TovikHeaderLabel::Description, true);
    m_pageList->setFrameShape(QFrame::NoFrame);
    m_pageList->setMouseTracking(true);
    m_pageList->setSelectionMode(QAbstractItemView::NoSelection);
    setFocusProxy(m_pageList);
    m_cardDelegate->itemTemplate.options |= CardStyle::ShowDetailedText;
    m_cardDelegate->detailRole = projectPageDetailRole;
    m_pageList->setItemDelegate(m_cardDelegate);
    m_filter->setSourceModel(coordinator->projectPageTemplates());
    m_pageList->setModel(m_filter);
    m_renameButton->cardStyle().options |= CardStyle::ShowArrow;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_pageList, 1);
    layout->addWidget(m_renameButton);
    connect(m_cardDelegate, &ProjectPageCardDelegate::settingsClicked, this,
            &SelectProjectPagesPage::pageSettingsRequested);
    connect(m_renameButton, &CardButton::clicked, this,
            &SelectProjectPagesPage::renamePagesRequested);
    retranslate();
}

bool SelectProjectPagesPage::leave(HelperLeaveReason reason)
{
    if (reason == HelperLeaveReason::Back || reason == HelperLeaveReason::Next) {
        m_coordinator->applyProjectPageSelection();
        m_coordinator->storeCurrentPageSet();
    }
    return true;
}

void SelectProjectPagesPage::updateStyle()
{
    m_cardDelegate->updateIcons();
}

void SelectProjectPagesPage::retranslate()
{
    m_header->setTitle(tr("Select which project pages are shown"));
    m_header->setDescription(
        tr("Project pages allow wider aspects of the system to be controlled."));
    m_renameButton->setText(tr("Rename pages"));
    CardStyle& card = m_renameButton->cardStyle();
    card.detail = tr("Assign custom names to the project pages");
    card.options.setFlag(CardStyle::ShowDetailedText, !card.detail.isEmpty());
    m_renameButton->updateGeometry();
    m_renameButton->update();
}

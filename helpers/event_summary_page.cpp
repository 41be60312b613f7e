#include "helpers/event_summary_page.h"

#include "helpers/event_summary_model.h"

#include "widgets/card_style.h"
#include "widgets/tovik_item_delegate.h"
#include "widgets/util/helper/helper_undo_manager.h"

#include <QListView>

EventSummaryPage::EventSummaryPage(QWidget* helper, TovikAppEngine& engine)
    : HelperListPage(helper, std::make_unique<HelperUndoManager>(engine)),
      m_model(std::make_unique<EventSummaryModel>())
{
    setModel(m_model.get());
    dataRole = Qt::UserRole;
    auto* delegate = new TovikItemDelegate(view());
    delegate->titleRole = Scheduling::EventSummaryModel::NameRole;
    delegate->detailRole = Scheduling::EventSummaryModel::ValueRole;
    delegate->itemTemplate.options |= CardStyle::ShowDetailedText;
    setItemDelegate(delegate);
    retranslate();
}

EventSummaryPage::~EventSummaryPage()
{
    // The list goes with the page; it must not outlive the model.
    view()->setModel(nullptr);
}

void EventSummaryPage::setEvent(Archive::ObjectId eventId, const QDate& instanceDate)
{
    m_model->setEvent(eventId, instanceDate);
}

void EventSummaryPage::setGeneratorKind(std::uint8_t kind)
{
    m_model->setGeneratorKind(kind);
}

std::uint8_t EventSummaryPage::generatorKind() const
{
    return m_model->generatorKind();
}

bool EventSummaryPage::isPropertyEnabled(Scheduling::EventSummaryProperty property) const
{
    const int row = int(property);
    if (row < 0 || row >= m_model->rowCount())
        return false;
    return m_model->flags(m_model->index(row)).testFlag(Qt::ItemIsEnabled);
}

void EventSummaryPage::enter()
{
    if (HelperUndoManager* undo = undoManager())
        undo->setPaused(false);
    m_model->reload();
}

void EventSummaryPage::retranslate()
{
    setTitle(tr("Event summary"));
    setFinishButtonText(tr("Commit"));
}

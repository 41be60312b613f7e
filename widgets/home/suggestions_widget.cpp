#include "widgets/home/suggestions_widget.h"

#include "helpers/suggestion_engine_services.h"
#include "helpers/suggestion_library.h"
#include "helpers/suggestion_sort_model.h"
#include "helpers/suggestion_state.h"

#include "widgets/theme_fonts.h"
#include "widgets/tovik_item_delegate.h"

#include "zelkor_core/painting_helpers.h"

#include "appengine/start_walkthrough_event.h"
#include "appengine/tovik_app_engine.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QListView>
#include <QMenu>
#include <QStyle>

#include <functional>

namespace {

// The standard card, drawing the state icon's on variant for a complete suggestion and its off
// variant for the others, so that done tasks read as done.
class SuggestionCardDelegate : public TovikItemDelegate
{
public:
    using TovikItemDelegate::TovikItemDelegate;

protected:
    void initItem(CardStyle& item, const QModelIndex& index) const override
    {
        TovikItemDelegate::initItem(item, index);
        const auto state = index.data(SuggestionLibrary::StateRole).value<SuggestionState>();
        if (state == SuggestionState::Complete)
            item.state |= QStyle::State_On;
        else
            item.state &= ~QStyle::State_On;
    }
};

} // namespace

SuggestionsWidget::SuggestionsWidget(TovikAppEngine& engine, QWidget* parent)
    : TranslatableWidget(parent), m_engine(engine), m_library(engineSuggestionLibrary(engine)),
      m_list(new QListView(this)), m_delegate(new SuggestionCardDelegate(this))
{
    m_list->setObjectName(QStringLiteral("suggestionsList"));
    m_list->setFlow(QListView::LeftToRight);
    // Rows of cards that wrap, each card as tall as its content.
    m_list->setWrapping(true);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setSpacing(scaledPixels(4));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);

    // The standard card puts the state icon beside the texts; 260 keeps the titles whole (the
    // suggestion card of the item models, with the icon below the texts, is 200 wide).
    m_delegate->cardWidth = 260;
    m_delegate->detailRole = SuggestionLibrary::DescriptionRole;
    m_delegate->itemTemplate.options |= CardStyle::ShowDecoration | CardStyle::ShowDetailedText;
    // The narrow card keeps a title such as "Schedule an event" whole in the detail's size.
    QFont title = detailFont();
    title.setBold(true);
    m_delegate->itemTemplate.titleFont = title;
    m_list->setItemDelegate(m_delegate);
    if (m_library) {
        m_model = new SuggestionSortModel(m_library, this);
        m_list->setModel(m_model);
    }

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list, 1);

    connect(m_list, &QListView::clicked, this, &SuggestionsWidget::onClicked);
    connect(m_list, &QWidget::customContextMenuRequested, this,
            &SuggestionsWidget::onContextMenuRequested);
}

SuggestionsWidget::~SuggestionsWidget() = default;

void SuggestionsWidget::retranslate()
{
    // The standard card draws no walkthrough link, so it holds no text of its own.
}

void SuggestionsWidget::onClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const QUuid walkthrough = index.data(SuggestionLibrary::WalkthroughIdRole).toUuid();
    if (!walkthrough.isNull())
        QCoreApplication::postEvent(&m_engine, new StartWalkthroughEvent(walkthrough));
}

std::unique_ptr<QMenu> SuggestionsWidget::createContextMenu(const QModelIndex& index)
{
    if (!index.isValid() || !m_library)
        return nullptr;
    auto menu = std::make_unique<QMenu>(this);
    const QUuid id = index.data(SuggestionLibrary::IdRole).toUuid();
    SuggestionLibrary* library = m_library;
    const struct
    {
        QString text;
        int role;
        std::function<void(bool)> change;
    } entries[] = {
        {tr("Ignore in all projects"), SuggestionLibrary::IgnoredInAllProjectsRole,
         [library, id](bool on) { library->setIgnoredInAllProjects(id, on); }},
        {tr("Ignore in this project"), SuggestionLibrary::IgnoredInProjectRole,
         [library, id](bool on) { library->setIgnoredInProject(id, on); }},
        {tr("Mark as done"), SuggestionLibrary::DoneRole,
         [library, id](bool on) { library->setDone(id, on); }},
    };
    for (const auto& entry : entries) {
        QAction* action = menu->addAction(entry.text);
        action->setCheckable(true);
        // Checked before the connection, so that opening the menu changes nothing.
        action->setChecked(index.data(entry.role).toBool());
        connect(action, &QAction::toggled, this, entry.change);
    }
    return menu;
}

void SuggestionsWidget::onContextMenuRequested(const QPoint& position)
{
    const QModelIndex index = m_list->indexAt(position);
    std::unique_ptr<QMenu> menu = createContextMenu(index);
    if (menu)
        menu->exec(m_list->viewport()->mapToGlobal(position));
}

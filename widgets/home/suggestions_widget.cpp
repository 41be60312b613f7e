#include "widgets/home/suggestions_widget.h"

#include "helpers/suggestion_engine_services.h"
#include "helpers/suggestion_library.h"
#include "helpers/suggestion_sort_model.h"
#include "helpers/suggestion_state.h"

#include "widgets/home/suggestion_item_delegate.h"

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

SuggestionsWidget::SuggestionsWidget(TovikAppEngine& engine, QWidget* parent)
    : TranslatableWidget(parent), m_engine(engine), m_library(engineSuggestionLibrary(engine)),
      m_list(new QListView(this)), m_delegate(new SuggestionItemDelegate(this))
{
    m_list->setObjectName(QStringLiteral("suggestionsList"));
    m_list->setFlow(QListView::LeftToRight);
    // Rows of cards that wrap, each card as tall as its content.
    m_list->setWrapping(true);
    m_list->setResizeMode(QListView::Adjust);
    // A card may be taller than the Home tab: the list moves by pixels, not by rows of cards,
    // so that a card's bottom comes into view.
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setSpacing(scaledPixels(4));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);

    m_list->setItemDelegate(m_delegate);
    if (m_library) {
        m_model = new SuggestionSortModel(m_library, this);
        m_list->setModel(m_model);
        // A list filled for a project just opened starts at its first cards: a reset keeps
        // the scroll bar where the old list was left, below the open suggestions. The list
        // rebuilt for a switched feature keeps the place the user scrolled to.
        connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this,
                [this] { m_filledFromEmpty = m_model->rowCount() == 0; });
        connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
            if (m_filledFromEmpty)
                m_list->scrollToTop();
        });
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
    m_delegate->retranslate();
    m_list->viewport()->update();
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

#include "widgets/control_context_widget.h"

#include "widgets/card_button.h"
#include "widgets/tag_simulation_widget.h"

#include "zelkor_widgets/abstract_property_model.h"

#include "appengine/engine_service.h"
#include "appengine/helper_launch_action_access.h"
#include "appengine/integration_binding_errors_access.h"
#include "appengine/tovik_app_engine.h"

#include "model/gui_feature.h"

#include "zelkor_core/painting_helpers.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QToolTip>
#include <QVariant>

#include <algorithm>
#include <initializer_list>

namespace {

// The engine members that hand in the summaries.
constexpr int projectSummaryModelMember = 45;

// The launch actions of the cards.
constexpr int configureTagsAction = 5;
constexpr int scheduleAction = 7;
constexpr int interactionsAction = 3;
constexpr int tagScenesAction = 11;
constexpr int locationAction = 8;

// The width the tag simulation keeps however narrow the tab, also while it has no tags; with
// tags it keeps what its widest tag set or tag needs.
constexpr int tagSimulationLeastWidth = 180;
// The width a card keeps however narrow the tab: its icon and the start of its title.
constexpr int cardLeastWidth = 200;

// The separator of the location summary's parts, and the line separator each part gets instead.
const QString locationPartSeparator = QStringLiteral(", ");
const QChar lineSeparator(0x2028);

QObject* serviceObject(const TovikAppEngine& engine, int member)
{
    EngineService* service = engine.service(member);
    return service ? service->object() : nullptr;
}

} // namespace

ControlContextWidget::ControlContextWidget(TovikAppEngine& engine, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent),
      GuiFeatureListener(engine.guiFeaturesManager()), m_engine(engine),
      m_configureTagsButton(createButton(configureTagsAction)),
      m_tagScenesButton(createButton(tagScenesAction)),
      m_scheduleButton(createButton(scheduleAction)),
      m_locationButton(createButton(locationAction)),
      m_interactionsButton(createButton(interactionsAction)), m_grid(new QGridLayout),
      m_tagSimulation(new TagSimulationWidget(engine))
{
    m_configureTagsButton->setObjectName(QStringLiteral("configureTagsButton"));
    m_tagScenesButton->setObjectName(QStringLiteral("tagScenesButton"));
    m_scheduleButton->setObjectName(QStringLiteral("scheduleButton"));
    m_scheduleButton->installEventFilter(this);

    m_grid->setSpacing(0);
    m_grid->addWidget(m_configureTagsButton, 0, 0);
    m_grid->addWidget(m_scheduleButton, 0, 1);
    m_grid->addWidget(m_interactionsButton, 0, 2);
    m_grid->addWidget(m_tagScenesButton, 1, 0);
    m_grid->addWidget(m_locationButton, 1, 1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_grid);
    // The tag simulation takes the width the cards leave, but never less than a tag's name
    // needs: where the tab is narrower than the cards want (a window 1024 pixels wide), the
    // cards give up room and cut their titles instead (see alignColumns).
    m_tagSimulation->setSizePolicy(QSizePolicy::Ignored,
                                   m_tagSimulation->sizePolicy().verticalPolicy());
    m_tagSimulation->setMinimumWidth(scaledPixels(tagSimulationLeastWidth));
    layout->addWidget(m_tagSimulation, 1);
    // Takes the room of the tag simulation while "Tags" is off, so the cards keep their widths.
    layout->addStretch(0);

    setFeatureWatched(FeatureTags, true);

    m_summary =
        qobject_cast<AbstractPropertyModel*>(serviceObject(engine, projectSummaryModelMember));
    // Until the engine has its summary model the cards show their titles only.
    if (!m_summary)
        m_summary = new AbstractPropertyModel(this);
    connect(m_summary, &AbstractPropertyModel::valueChanged, this,
            &ControlContextWidget::onSummaryValueChanged);

    QObject* bindings = serviceObject(engine, IntegrationBindingErrorsAccess::member);
    if (bindings &&
        engine.serviceAs<IntegrationBindingErrorsAccess>(IntegrationBindingErrorsAccess::member) &&
        bindings->metaObject()->indexOfSignal("bindingErrorsChanged()") >= 0)
        connect(bindings, SIGNAL(bindingErrorsChanged()), this, SLOT(onBindingErrorsChanged()));
    onBindingErrorsChanged();
    // The least widths count from the start, also while another tab is shown: they are part of
    // the window's least width.
    alignColumns();
}

CardButton* ControlContextWidget::createButton(int launchAction)
{
    auto* button = new CardButton;
    button->cardStyle().options = CardStyle::ShowDecoration | CardStyle::ShowDetailedText;
    // A title line over a detail area of up to two lines.
    button->cardStyle().size = CardStyle::Normal;
    button->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    if (QAction* action = engineHelperLaunchAction(m_engine, launchAction))
        button->setDefaultAction(action);
    return button;
}

QWidget* ControlContextWidget::tagSimulation() const
{
    return m_tagSimulation;
}

CardButton* ControlContextWidget::buttonOf(int propertyId) const
{
    switch (propertyId) {
    case TagCount:
        return m_configureTagsButton;
    case TaggedScenes:
        return m_tagScenesButton;
    case ScheduleEvents:
        return m_scheduleButton;
    case LocationSummary:
        return m_locationButton;
    case Interactions:
        return m_interactionsButton;
    default:
        return nullptr;
    }
}

void ControlContextWidget::retranslate()
{
    for (int id = TagCount; id <= Interactions; ++id)
        onSummaryValueChanged(id, m_summary->value(id));
}

void ControlContextWidget::onSummaryValueChanged(int propertyId, const QVariant& value)
{
    if (propertyId == LocationSummary) {
        setLocationText(value.toString());
        return;
    }
    if (CardButton* button = buttonOf(propertyId))
        setDetailText(button, value.toString());
}

void ControlContextWidget::setLocationText(const QString& text)
{
    QString lines = text;
    lines.replace(locationPartSeparator, QString(lineSeparator));
    setDetailText(m_locationButton, lines);
}

void ControlContextWidget::setDetailText(CardButton* button, const QString& text)
{
    CardStyle& card = button->cardStyle();
    card.detail = text;
    if (text.isEmpty())
        card.options &= ~CardStyle::Options(CardStyle::ShowDetailedText);
    else
        card.options |= CardStyle::ShowDetailedText;
    button->updateGeometry();
    button->update();
}

void ControlContextWidget::onBindingErrorsChanged()
{
    const auto* bindings =
        m_engine.serviceAs<IntegrationBindingErrorsAccess>(IntegrationBindingErrorsAccess::member);
    CardStyle& card = m_interactionsButton->cardStyle();
    const CardStyle::Options before = card.options;
    if (bindings && bindings->hasBindingErrors())
        card.options |= CardStyle::ShowHotspot;
    else
        card.options &= ~CardStyle::Options(CardStyle::ShowHotspot);
    // The dot takes room after the title: the card asks for the width it needs now.
    if (card.options != before)
        m_interactionsButton->updateGeometry();
    m_interactionsButton->update();
}

void ControlContextWidget::featuresChanged()
{
    const bool tags = !isFeatureDisabled(FeatureTags);
    m_tagSimulation->setVisible(tags);
    // Without the tag simulation the cards would share its room and stretch over the tab: the
    // stretch after it takes that room instead.
    if (auto* box = qobject_cast<QBoxLayout*>(layout()))
        box->setStretch(box->count() - 1, tags ? 0 : 1);
}

QSize ControlContextWidget::minimumSizeHint() const
{
    QSize least = TranslatableWidget<QWidget, Ui::NoForm>::minimumSizeHint();
    // The layout counts each full column at least as wide as alignColumns set it; the cards in
    // it may be narrower, down to their own least widths, once the tab is.
    int excess = 0;
    for (const int column : {0, 1}) {
        int cards = 0;
        for (const int row : {0, 1})
            if (QLayoutItem* item = m_grid->itemAtPosition(row, column))
                cards = std::max(cards, item->minimumSize().width());
        excess += std::max(0, m_grid->columnMinimumWidth(column) - cards);
    }
    least.setWidth(least.width() - excess);
    return least;
}

bool ControlContextWidget::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize)
        alignColumns();
    return TranslatableWidget<QWidget, Ui::NoForm>::event(event);
}

QString ControlContextWidget::scheduleToolTip() const
{
    const QAction* action = m_scheduleButton->defaultAction();
    QString tip = action ? action->toolTip() : QString();
    // The count is of events, not of their occurrences: the calendar may show one event where
    // the card counts two.
    const QString counted =
        tr("Each event counts once, however often it recurs; an occurrence changed on its own "
           "becomes an event of its own.")
            .toHtmlEscaped();
    const int end = tip.lastIndexOf(QLatin1String("</table>"));
    if (end < 0)
        return tip.isEmpty() ? counted : tip + QStringLiteral("<br/>") + counted;
    return tip.insert(end, QStringLiteral("<tr><td>") + counted + QStringLiteral("</td></tr>"));
}

bool ControlContextWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scheduleButton && event->type() == QEvent::ToolTip) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), scheduleToolTip(),
                           m_scheduleButton);
        return true;
    }
    return TranslatableWidget<QWidget, Ui::NoForm>::eventFilter(watched, event);
}

void ControlContextWidget::alignColumns()
{
    // Only the cards shown count: a card whose feature is off is hidden, and a column left
    // without a card takes no room, so the cards that stay close up to the left.
    const CardButton* columns[2][2] = {{m_configureTagsButton, m_tagScenesButton},
                                       {m_scheduleButton, m_locationButton}};
    int width = 0;
    int fullColumns = 0;
    for (const auto& column : columns) {
        if (!column[0]->isHidden() || !column[1]->isHidden())
            ++fullColumns;
        for (const CardButton* button : column)
            if (!button->isHidden())
                width = std::max(width, button->sizeHint().width());
    }
    // A card may be narrower than its title, down to a least width that does not depend on the
    // tab's own, so the window's least width never follows the width it has.
    for (CardButton* button : {m_configureTagsButton, m_tagScenesButton, m_scheduleButton,
                               m_locationButton, m_interactionsButton}) {
        const int least = std::min(button->sizeHint().width(), scaledPixels(cardLeastWidth));
        if (button->minimumWidth() != least)
            button->setMinimumWidth(least);
    }
    // The tag simulation's policy ignores its hint, so its least width is set here; a change of
    // its tags asks for the next layout request. Without tags it keeps no room from the cards.
    const int tagsHint = m_tagSimulation->minimumSizeHint().width();
    const int tagsLeast = tagsHint > 0 ? std::max(scaledPixels(tagSimulationLeastWidth), tagsHint) : 0;
    if (m_tagSimulation->minimumWidth() != tagsLeast)
        m_tagSimulation->setMinimumWidth(tagsLeast);
    // Where the tab is too narrow for the cards beside the tag simulation's least width, the two
    // full columns give up room with the interactions card, each keeping its share.
    if (fullColumns > 0) {
        int room = contentsRect().width();
        if (!m_tagSimulation->isHidden())
            room -= m_tagSimulation->minimumWidth() + layout()->spacing();
        int share = room / fullColumns;
        if (!m_interactionsButton->isHidden())
            share = std::max(room / (fullColumns + 1),
                             (room - m_interactionsButton->sizeHint().width()) / fullColumns);
        width = std::max(0, std::min(width, share));
    }
    // Setting a column's width invalidates the grid, which posts the next layout request even
    // when the width stays: set it only when it changes, or the shown tab never settles.
    for (const int column : {0, 1}) {
        const bool shown = !columns[column][0]->isHidden() || !columns[column][1]->isHidden();
        const int wanted = shown ? width : 0;
        if (m_grid->columnMinimumWidth(column) != wanted)
            m_grid->setColumnMinimumWidth(column, wanted);
    }
}

#include "helpers/configure_node_checklist_page.h"

#include "network/node_configuration_checklist.h"
#include "network/node_watcher.h"

#include "widgets/card_button.h"
#include "widgets/theme_fonts.h"
#include "widgets/theme_icons.h"
#include "widgets/tovik_header_label.h"
#include "widgets/tovik_style.h"
#include "widgets/util/product_constants.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr std::uint32_t checklistSteps[3] = {NodeConfigurationChecklist::InitialiseSecurity,
                                             NodeConfigurationChecklist::FixNetworkSettings,
                                             NodeConfigurationChecklist::ReloadFirmware};

int checklistStepIndex(std::uint32_t step)
{
    for (int index = 0; index < 3; ++index) {
        if (checklistSteps[index] == step)
            return index;
    }
    return -1;
}

} // namespace

ConfigureNodeChecklistPage::ConfigureNodeChecklistPage(QWidget* helper,
                                                       NodeConfigurationChecklist& checklist)
    : HelperPage(helper), m_checklist(checklist), m_header(new TovikHeaderLabel(this)),
      m_offline(new QLabel(this))
{
    setObjectName(QStringLiteral("ConfigureNodeChecklistPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addItem(createHelperSpacer());
    const char* names[3] = {"securityCard", "networkCard", "firmwareCard"};
    for (int index = 0; index < 3; ++index) {
        auto* card = new CardButton(this);
        card->setObjectName(QString::fromLatin1(names[index]));
        card->cardStyle().options |= CardStyle::ShowDecoration | CardStyle::ShowDetailedText;
        const std::uint32_t step = checklistSteps[index];
        connect(card, &CardButton::clicked, this, [this, step] { onCardClicked(step); });
        layout->addWidget(card);
        m_cards[std::size_t(index)] = card;
    }
    m_offline->setAlignment(Qt::AlignCenter);
    m_offline->setFont(headingFont());
    m_offline->setWordWrap(true);
    m_offline->hide();
    layout->addWidget(m_offline);
    layout->addStretch(1);
    loadIcons();

    connect(&m_checklist, &NodeConfigurationChecklist::stateChanged, this,
            &ConfigureNodeChecklistPage::onChecklistChanged);
    connect(m_checklist.watcher(), &NodeWatcher::nodeChanged, this,
            &ConfigureNodeChecklistPage::updateTexts);
    onChecklistChanged();
}

ConfigureNodeChecklistPage::~ConfigureNodeChecklistPage() = default;

CardButton* ConfigureNodeChecklistPage::card(std::uint32_t step) const
{
    const int index = checklistStepIndex(step);
    return index < 0 ? nullptr : m_cards[std::size_t(index)];
}

bool ConfigureNodeChecklistPage::isHighlighted(std::uint32_t step) const
{
    return step != 0 && m_highlighted == step;
}

bool ConfigureNodeChecklistPage::isPending(std::uint32_t step) const
{
    return (m_checklist.remaining() & step) != 0;
}

void ConfigureNodeChecklistPage::loadIcons()
{
    m_pendingIcon = createThemeIcon(u"checkmark", {{QIcon::Normal, QIcon::Off}});
    m_doneIcon = createThemeIcon(u"checkmark_active", {{QIcon::Normal, QIcon::Off}});
}

void ConfigureNodeChecklistPage::updateStyle()
{
    loadIcons();
    onChecklistChanged();
}

bool ConfigureNodeChecklistPage::isValid() const
{
    return m_checklist.isReady();
}

void ConfigureNodeChecklistPage::onChecklistChanged()
{
    for (int index = 0; index < 3; ++index) {
        const std::uint32_t step = checklistSteps[index];
        CardButton* card = m_cards[std::size_t(index)];
        card->setVisible((m_checklist.needed() & step) != 0);
        card->setIcon(isPending(step) ? m_pendingIcon : m_doneIcon);
        card->cardStyle().options.setFlag(CardStyle::ShowDetailedText, isPending(step));
    }
    updateHighlight();
    updateTexts();
    updateCardTitles();
    m_offline->setVisible(!m_checklist.watcher()->isLocal());
    emit validityChanged();
}

void ConfigureNodeChecklistPage::updateHighlight()
{
    m_highlighted = m_checklist.watcher()->isLocal() ? m_checklist.nextStep() : 0;
    const QColor highlight = QApplication::palette().color(QPalette::Highlight);
    for (int index = 0; index < 3; ++index) {
        CardButton* card = m_cards[std::size_t(index)];
        const bool on = m_highlighted == checklistSteps[index];
        card->cardStyle().outlineColour = on ? highlight : QColor();
        card->setProperty("highlighted", on);
        card->update();
    }
}

void ConfigureNodeChecklistPage::updateTexts()
{
    const NodeWatcher& watcher = *m_checklist.watcher();
    const QString name = watcher.displayNameWithSerial();
    m_header->setTitle(tr("%1 needs configuring").arg(name));
    m_header->setDescription(tr("The following tasks need to be completed."));
    const QString details[3] = {
        tr("The security settings on %1 need to be initialised before it can be used.").arg(name),
        tr("%1 is not on the same network as %2.").arg(name, ProductConstants::applicationName),
        tr("%1 is not running the same firmware version as %2.")
            .arg(name, ProductConstants::applicationName)};
    for (int index = 0; index < 3; ++index) {
        CardButton* card = m_cards[std::size_t(index)];
        card->cardStyle().detail = isPending(checklistSteps[index]) ? details[index] : QString();
        card->updateGeometry();
        card->update();
    }
    m_offline->setText(tr("%1 is offline.").arg(name));
    QPalette palette = m_offline->palette();
    if (auto* style = qobject_cast<TovikStyle*>(this->style()))
        palette.setColor(QPalette::WindowText, style->colour(TovikStyle::Negative));
    m_offline->setPalette(palette);
}

void ConfigureNodeChecklistPage::updateCardTitles()
{
    const QString pending[3] = {tr("The security needs initialising."),
                                tr("The network settings need configuring."),
                                tr("The firmware needs updating.")};
    const QString done[3] = {tr("The security has been initialised."),
                             tr("The network settings have been configured."),
                             tr("The firmware has been updated.")};
    for (int index = 0; index < 3; ++index) {
        const bool open = isPending(checklistSteps[index]);
        m_cards[std::size_t(index)]->setText(open ? pending[index] : done[index]);
    }
}

void ConfigureNodeChecklistPage::retranslate()
{
    updateTexts();
    updateCardTitles();
}

void ConfigureNodeChecklistPage::onCardClicked(std::uint32_t step)
{
    if (m_checklist.watcher()->isLocal() && step == m_checklist.nextStep())
        emit activated();
}

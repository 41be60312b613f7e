#include "widgets/home/support_widget.h"

#include "helpers/walkthroughs_helper.h"

#include "widgets/external_link.h"

#include "appengine/tovik_app_engine.h"
#include "project/flavour_definition.h"
#include "zelkor_widgets/action_tool_tip.h"

#include <QApplication>
#include <QGridLayout>

SupportWidget::UrlButton::UrlButton(const QUrl& url, TextFunction text, TextFunction description,
                                    QWidget* parent)
    : TranslatableWidget<QPushButton, Ui::NoForm>(parent), m_url(url), m_text(std::move(text)),
      m_description(std::move(description))
{
    connect(this, &QPushButton::clicked, this, [this] { openUrl(); });
}

void SupportWidget::UrlButton::openUrl()
{
    openExternalLink(m_url);
}

void SupportWidget::UrlButton::retranslate()
{
    const QString text = m_text ? m_text() : QString();
    setText(text);
    setToolTip(
        makeActionToolTip(text, QKeySequence(), m_description ? m_description() : QString()));
}

SupportWidget::SupportWidget(TovikAppEngine& engine, QWidget* parent,
                             const QString& feedbackAddress)
    : TranslatableWidget(parent), m_engine(engine), m_feedbackAddress(feedbackAddress.trimmed()),
      m_grid(new QGridLayout(this))
{
    m_grid->setContentsMargins(0, 0, 0, 0);
    createWidgets(engine);
    applyPalette();
}

void SupportWidget::createWidgets(TovikAppEngine& engine)
{
    m_walkthroughsButton = new QPushButton(this);
    m_walkthroughsButton->setObjectName(QStringLiteral("walkthroughsButton"));
    connect(m_walkthroughsButton, &QPushButton::clicked, this, &SupportWidget::openWalkthroughs);
    addToGrid(m_walkthroughsButton);

    const FlavourDefinition* flavour = engine.flavour();
    addUrlButton(
        flavour ? flavour->helpHomePage() : QUrl(), [] { return tr("Online Manual"); },
        [] { return tr("Open the online Help for more information about the software"); });
    if (!m_feedbackAddress.isEmpty()) {
        addUrlButton(
            QUrl(QStringLiteral("mailto:") + m_feedbackAddress), [] { return tr("Send Feedback"); },
            [] { return tr("Email us if you have feedback, questions or comments"); });
    }
    addUrlButton(
        flavour ? flavour->technicalSupportPage() : QUrl(), [] { return tr("Online Support"); },
        [] { return tr("Find downloads, documentation and technical support"); });
}

void SupportWidget::addUrlButton(const QUrl& url, UrlButton::TextFunction text,
                                 UrlButton::TextFunction description)
{
    // An address that was not configured (empty), or one the desktop would not be handed (not a
    // web or e-mail address), would give a button that does nothing.
    if (!isExternalLink(url))
        return;
    auto* button = new UrlButton(url, std::move(text), std::move(description), this);
    m_urlButtons.push_back(button);
    addToGrid(button);
}

void SupportWidget::addToGrid(QWidget* button)
{
    m_grid->addWidget(button, m_gridItems / 2, m_gridItems % 2);
    ++m_gridItems;
}

void SupportWidget::retranslate()
{
    const QString title = tr("Walkthroughs");
    m_walkthroughsButton->setText(title);
    m_walkthroughsButton->setToolTip(
        makeActionToolTip(title, QKeySequence(),
                          tr("Let %1 guide you through a task with step-by-step instructions")
                              .arg(ProductConstants::applicationName)));
}

bool SupportWidget::event(QEvent* event)
{
    const bool handled = TranslatableWidget::event(event);
    if (event->type() == QEvent::StyleChange)
        applyPalette();
    return handled;
}

void SupportWidget::applyPalette()
{
    const QPalette current = palette();
    QPalette buttons = QApplication::palette();
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        buttons.setColor(group, QPalette::Button, current.color(group, QPalette::Base));
        buttons.setColor(group, QPalette::ButtonText, current.color(group, QPalette::Text));
    }
    m_walkthroughsButton->setPalette(buttons);
    for (UrlButton* button : m_urlButtons)
        button->setPalette(buttons);
}

void SupportWidget::openWalkthroughs()
{
    WalkthroughsHelper helper(m_engine, nullptr);
    helper.exec();
}

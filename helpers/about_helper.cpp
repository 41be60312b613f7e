#include "helpers/about_helper.h"

#include "helpers/about_documents.h"
#include "helpers/about_documents_service.h"
#include "helpers/helper_document_page.h"

#include "appengine/tovik_app_engine.h"
#include "project/flavour_definition.h"
#include "widgets/build_stamp.h"
#include "widgets/card_button.h"
#include "widgets/external_link.h"
#include "widgets/svg_view.h"

#include "zelkor_core/software_version.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QStyle>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString applicationDisplayVersion()
{
    return SoftwareVersion::toDisplayString(SoftwareVersion::current(), QStringLiteral("M.m"));
}

// The year of the build date ("Mar 26 2026" gives "2026").
QString buildYear()
{
    const QStringList parts = buildDate().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return parts.isEmpty() ? QString() : parts.last();
}

CardButton* makeAboutCard(QAction* action, QWidget* parent)
{
    auto* card = new CardButton(parent);
    card->setDefaultAction(action);
    card->cardStyle().options |= CardStyle::ShowArrow;
    return card;
}

QLabel* makeCentredLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    return label;
}

} // namespace

AboutHelperActions::AboutHelperActions(AboutDocuments* documents)
    : m_releaseNotes(new QAction(this)), m_whatsNew(new QAction(this)), m_licences(new QAction(this))
{
    m_releaseNotes->setVisible(documents && documents->releaseNotes().isAvailable());
    m_whatsNew->setVisible(documents && documents->whatsNew().isAvailable());
    retranslate();
}

void AboutHelperActions::retranslate()
{
    m_releaseNotes->setText(tr("Read the release notes"));
    m_whatsNew->setText(tr("What's new in %1").arg(applicationDisplayVersion()));
    m_licences->setText(tr("View licences"));
}

const QString AboutPage::applicationLogoPath = QStringLiteral("vlrn:/images/app_logo.svg");
const QString AboutPage::vendorLogoPath = QStringLiteral("vlrn:/images/vendor_logo.svg");

std::vector<std::pair<QUrl, QString>> AboutPage::usableSocialLinks(const FlavourDefinition* flavour)
{
    std::vector<std::pair<QUrl, QString>> links;
    if (!flavour)
        return links;
    const std::pair<const QUrl*, const char*> candidates[] = {
        {&flavour->facebookPage(), "vlrn:/icons/third_party/facebook.png"},
        {&flavour->instagramPage(), "vlrn:/icons/third_party/instagram.png"},
        {&flavour->linkedInPage(), "vlrn:/icons/third_party/linked_in.png"},
        {&flavour->twitterPage(), "vlrn:/icons/third_party/twitter.png"},
    };
    for (const auto& [url, icon] : candidates) {
        // Only web pages: an address of another scheme would hand the desktop a program to run.
        const QString scheme = url->scheme().toLower();
        if (!url->isEmpty() && url->isValid() &&
            (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
            !url->host().isEmpty())
            links.emplace_back(*url, QString::fromLatin1(icon));
    }
    return links;
}

AboutPage::AboutPage(QWidget* helper, AboutHelperActions* actions, const FlavourDefinition* flavour)
    : HelperPage(helper), m_applicationLogo(new SvgView(this)), m_vendorLogo(new SvgView(this)),
      m_noticeLabel(makeCentredLabel(this)), m_versionLabel(makeCentredLabel(this)),
      m_buildLabel(makeCentredLabel(this))
{
    m_applicationLogo->setFixedHeight(100);
    m_vendorLogo->setFixedHeight(30);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_applicationLogo);
    layout->addSpacing(10);
    layout->addWidget(m_vendorLogo);
    layout->addStretch();
    layout->addWidget(m_noticeLabel);
    layout->addWidget(m_versionLabel);
    layout->addWidget(m_buildLabel);

    const auto links = usableSocialLinks(flavour);
    if (!links.empty()) {
        m_socialRow = new QWidget(this);
        auto* row = new QHBoxLayout(m_socialRow);
        row->setContentsMargins(0, 0, 0, 0);
        row->addStretch();
        const int iconSize = style()->pixelMetric(QStyle::PM_ToolBarIconSize, nullptr, this);
        for (const auto& [url, icon] : links) {
            auto* button = new QToolButton(m_socialRow);
            button->setAutoRaise(true);
            button->setIcon(QIcon(icon));
            button->setIconSize(QSize(iconSize, iconSize));
            button->setToolTip(url.toDisplayString());
            const QUrl address = url;
            connect(button, &QToolButton::clicked, this, [address] { openExternalLink(address); });
            row->addWidget(button);
            m_socialButtons.push_back(button);
        }
        row->addStretch();
        layout->addWidget(m_socialRow);
    }

    layout->addWidget(makeAboutCard(actions->releaseNotesAction(), this));
    layout->addWidget(makeAboutCard(actions->whatsNewAction(), this));
    layout->addWidget(makeAboutCard(actions->licencesAction(), this));

    updateStyle();
}

void AboutPage::retranslate()
{
    m_noticeLabel->setText(tr("Copyright %1 Veloran Controls").arg(buildYear()));
    m_versionLabel->setText(SoftwareVersion::toString(SoftwareVersion::current()) +
                            tr(" (Revision %1)").arg(buildRevision()));
    m_buildLabel->setText(tr("Built on %1 %2").arg(buildDate(), buildTime()));
}

void AboutPage::updateStyle()
{
    m_applicationLogo->load(applicationLogoPath);
    m_vendorLogo->load(vendorLogoPath);
}

bool AboutPage::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        updateStyle();
    return HelperPage::event(event);
}

AboutHelper::AboutHelper(TovikAppEngine& engine, QWidget* parent)
    : HelperWidget(parent), m_engine(engine), m_documents(engineAboutDocuments(engine)),
      m_actions(m_documents), m_aboutPage(new AboutPage(this, &m_actions, engine.flavour()))
{
    addPage(AboutPageId, m_aboutPage);
    m_aboutPage->setButtonMask(HelperNavigation::Finish);

    const HelperNavigationMask documentButtons =
        HelperNavigationMask(HelperNavigation::Back) | HelperNavigation::Finish;
    auto addDocumentPage = [&](HelperPageId id, AbstractDocumentProvider* provider) {
        auto* page = new HelperDocumentPage(this, provider);
        page->setButtonMask(documentButtons);
        addPage(id, page);
        m_documentPages.push_back(page);
    };
    if (m_documents && m_documents->releaseNotes().isAvailable())
        addDocumentPage(ReleaseNotesPageId, &m_documents->releaseNotes());
    if (m_documents && m_documents->whatsNew().isAvailable())
        addDocumentPage(WhatsNewPageId, &m_documents->whatsNew());
    addDocumentPage(LicencesPageId, &m_licenceDocument);

    const std::pair<QAction*, HelperPageId> links[] = {
        {m_actions.releaseNotesAction(), ReleaseNotesPageId},
        {m_actions.whatsNewAction(), WhatsNewPageId},
        {m_actions.licencesAction(), LicencesPageId},
    };
    for (const auto& [action, id] : links) {
        const HelperPageId page = id;
        connect(action, &QAction::triggered, this, [this, page] {
            if (hasPage(page))
                showPage(page);
        });
    }
}

AboutHelper::~AboutHelper()
{
    // The engine's documents outlive the helper and the licence document dies before the pages:
    // the views let go of them first.
    for (HelperDocumentPage* page : m_documentPages)
        page->clearDocument();
}

void AboutHelper::retranslate()
{
    const FlavourDefinition* flavour = m_engine.flavour();
    setTitle(tr("About %1").arg(flavour ? flavour->productName() : productNameForCode(1)));
    if (m_documents)
        m_documents->retranslate();
    m_actions.retranslate();
    HelperWidget::retranslate();
}

void AboutHelper::styleChanged()
{
    HelperWidget::styleChanged();
    m_licenceDocument.rebuild();
}

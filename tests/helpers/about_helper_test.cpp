// The About helper: its pages and cards follow the document files found beside the application,
// the engine builds the About documents with its announcements, the labels name the version and
// the build, the social row shows the flavour's usable web addresses and opens them, and a style
// change reloads the logos and rebuilds a licence document already built.
#include "helpers/about_documents.h"
#include "helpers/about_documents_service.h"
#include "helpers/about_helper.h"
#include "helpers/helper_document_page.h"
#include "helpers/helper_rich_text_view.h"

#include "appengine/announcement_database.h"
#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"
#include "project/flavour_definition.h"
#include "support/application_layout.h"
#include "widgets/build_stamp.h"
#include "widgets/card_button.h"
#include "widgets/svg_view.h"

#include "model/gui_features.h"

#include "support/settings_sandbox.h"
#include "support/url_recorder.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPalette>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace {

class PlainDial : public RotaryDialProperties
{
public:
    QString runPositionLabel() const override { return QStringLiteral("Run"); }
    int programPositionCount() const override { return 0; }
    QString programPositionLabel(int) const override { return QString(); }
};

// An edition with the given social addresses (facebook, instagram, LinkedIn, twitter).
class SocialEdition : public FlavourDefinition
{
public:
    SocialEdition(const QString& facebook, const QString& instagram, const QString& linkedIn,
                  const QString& twitter)
        : FlavourDefinition(
              std::make_unique<PlainDial>(), nullptr,
              {QUrl(), QUrl(), QUrl(facebook), QUrl(instagram), QUrl(linkedIn), QUrl(twitter)})
    {
    }
    int flavourCode() const override { return 1; }
    void applyGuiFeatureDefaults(GuiFeatures&) const override {}
};

CardButton* cardOf(const AboutPage* page, const QAction* action)
{
    for (CardButton* card : page->findChildren<CardButton*>())
        if (card->defaultAction() == action)
            return card;
    return nullptr;
}

// A made-up installed layout (<root>/bin beside its data folder <root>/share/tessaro) and an
// engine whose member 10 is registered.
class AboutHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clearDefaultSettings();
        ASSERT_TRUE(QDir().mkpath(resources + QStringLiteral("/new_features")));
        registerAboutDocumentsService();
    }
    void TearDown() override
    {
        engine.reset();
        EngineServiceFactories::set(aboutDocumentsMember, {});
        clearDefaultSettings();
    }

    void write(const QString& name, const QByteArray& bytes)
    {
        QFile file(resources + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    void makeEngine() { engine = std::make_unique<TovikAppEngine>(nullptr, nullptr); }

    MadeUpApplicationLayout layout;
    const QString resources = layout.dataFolder();
    std::unique_ptr<TovikAppEngine> engine;
};

TEST_F(AboutHelperTest, AboutHelperPagesCardsAndAnnouncementFollowTheDocumentFiles)
{
    const struct
    {
        bool releaseNotes;
        bool whatsNew;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "release notes " << c.releaseNotes << ", what's new " << c.whatsNew);
        QFile::remove(resources + QStringLiteral("/readme.html"));
        QFile::remove(resources + QStringLiteral("/new_features/new_features.html"));
        if (c.releaseNotes)
            write(QStringLiteral("readme.html"), "<p>Notes</p>");
        if (c.whatsNew)
            write(QStringLiteral("new_features/new_features.html"), "<p>New</p>");
        makeEngine();
        AboutDocuments* documents = engineAboutDocuments(*engine);
        ASSERT_NE(documents, nullptr);
        EXPECT_EQ(engine->announcementDatabase().count(), c.releaseNotes ? 1 : 0);

        AboutHelper helper(*engine);
        helper.ensurePolished();
        EXPECT_TRUE(helper.hasPage(AboutHelper::AboutPageId));
        EXPECT_EQ(helper.hasPage(AboutHelper::ReleaseNotesPageId), c.releaseNotes);
        EXPECT_EQ(helper.hasPage(AboutHelper::WhatsNewPageId), c.whatsNew);
        EXPECT_TRUE(helper.hasPage(AboutHelper::LicencesPageId));

        AboutHelperActions& actions = helper.actions();
        EXPECT_EQ(actions.releaseNotesAction()->text(), QStringLiteral("Read the release notes"));
        EXPECT_EQ(actions.whatsNewAction()->text(), QStringLiteral("What's new in 2.0"));
        EXPECT_EQ(actions.licencesAction()->text(), QStringLiteral("View licences"));
        const struct
        {
            QAction* action;
            bool shown;
        } cards[] = {{actions.releaseNotesAction(), c.releaseNotes},
                     {actions.whatsNewAction(), c.whatsNew},
                     {actions.licencesAction(), true}};
        for (const auto& card : cards) {
            CardButton* button = cardOf(helper.aboutPage(), card.action);
            ASSERT_NE(button, nullptr) << card.action->text().toStdString();
            EXPECT_EQ(!button->isHidden(), card.shown) << card.action->text().toStdString();
            EXPECT_TRUE(button->cardStyle().options.testFlag(CardStyle::ShowArrow));
        }
        engine.reset();
    }
}

TEST_F(AboutHelperTest, AboutHelperCardsShowTheirDocumentPages)
{
    write(QStringLiteral("readme.html"), "<p>Release notes text</p>");
    write(QStringLiteral("new_features/new_features.html"), "<p>New things</p>");
    makeEngine();
    AboutHelper helper(*engine);
    helper.show();
    EXPECT_EQ(helper.getCurrentPage(), helper.aboutPage());
    EXPECT_EQ(helper.aboutPage()->buttonMask(), HelperNavigationMask(HelperNavigation::Finish));
    const struct
    {
        QAction* action;
        HelperPageId page;
        QString text;
    } cases[] = {
        {helper.actions().releaseNotesAction(), AboutHelper::ReleaseNotesPageId,
         QStringLiteral("Release notes text")},
        {helper.actions().whatsNewAction(), AboutHelper::WhatsNewPageId,
         QStringLiteral("New things")},
        {helper.actions().licencesAction(), AboutHelper::LicencesPageId,
         QStringLiteral("End User Licence Agreement")},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(helper.goBackToPage(AboutHelper::AboutPageId) ||
                    helper.getCurrentPage() == helper.aboutPage());
        c.action->trigger();
        auto* page = qobject_cast<HelperDocumentPage*>(helper.getCurrentPage());
        ASSERT_NE(page, nullptr) << c.page;
        EXPECT_EQ(page, helper.page(c.page));
        EXPECT_EQ(page->buttonMask(),
                  HelperNavigationMask(HelperNavigation::Back) | HelperNavigation::Finish);
        EXPECT_TRUE(page->view()->widget()->toPlainText().contains(c.text)) << c.page;
    }
    QStringList headerTexts;
    for (const QLabel* label :
         helper.page(AboutHelper::ReleaseNotesPageId)->findChildren<QLabel*>())
        headerTexts << label->text();
    EXPECT_TRUE(headerTexts.contains(QStringLiteral("Release notes")));
    EXPECT_EQ(helper.title(), QStringLiteral("About Veloran Tessaro"));
    helper.reject();
}

TEST_F(AboutHelperTest, AboutHelperWithoutTheEngineMemberHasOnlyTheAboutAndLicencePages)
{
    EngineServiceFactories::set(aboutDocumentsMember, {});
    write(QStringLiteral("readme.html"), "<p>Notes</p>");
    makeEngine();
    EXPECT_EQ(engineAboutDocuments(*engine), nullptr);
    EXPECT_EQ(engine->announcementDatabase().count(), 0);
    AboutHelper helper(*engine);
    EXPECT_FALSE(helper.hasPage(AboutHelper::ReleaseNotesPageId));
    EXPECT_FALSE(helper.hasPage(AboutHelper::WhatsNewPageId));
    EXPECT_TRUE(helper.hasPage(AboutHelper::LicencesPageId));
    EXPECT_FALSE(helper.actions().releaseNotesAction()->isVisible());
    EXPECT_TRUE(helper.actions().licencesAction()->isVisible());
}

TEST_F(AboutHelperTest, AboutHelperLabelsNameTheNoticeVersionAndBuild)
{
    makeEngine();
    AboutHelper helper(*engine);
    helper.ensurePolished();
    const AboutPage* page = helper.aboutPage();
    const QString year = buildDate().split(QLatin1Char(' '), Qt::SkipEmptyParts).last();
    EXPECT_EQ(year.size(), 4);
    EXPECT_EQ(page->noticeLabel()->text(),
              QStringLiteral("Copyright %1 Veloran Controls").arg(year));
    EXPECT_EQ(page->versionLabel()->text(),
              QStringLiteral("2.0.3 (Revision %1)").arg(buildRevision()));
    EXPECT_EQ(page->buildLabel()->text(),
              QStringLiteral("Built on %1 %2").arg(buildDate(), buildTime()));
    for (const QLabel* label : {page->noticeLabel(), page->versionLabel(), page->buildLabel()})
        EXPECT_EQ(label->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_EQ(page->applicationLogo()->height(), 100);
    EXPECT_EQ(page->vendorLogo()->height(), 30);
}

TEST(AboutHelperSocialRow, ShowsButtonsOnlyForUsableWebAddressesAndOpensThem)
{
    const QString facebook = QStringLiteral("https://social.example/f");
    const QString instagram = QStringLiteral("http://social.example/i");
    const QString linkedIn = QStringLiteral("https://social.example/l");
    const QString twitter = QStringLiteral("https://social.example/t");
    const struct
    {
        SocialEdition edition;
        QStringList expected;
    } cases[] = {
        {{QString(), QString(), QString(), QString()}, {}},
        {{QStringLiteral("not a url at all ::"), QStringLiteral("javascript:alert(1)"),
          QStringLiteral("file:///etc/passwd"), QStringLiteral("http://")},
         {}},
        {{facebook, QString(), QStringLiteral("mailto:someone@social.example"), twitter},
         {facebook, twitter}},
        {{facebook, instagram, linkedIn, twitter}, {facebook, instagram, linkedIn, twitter}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.join(QLatin1Char(' ')).toStdString());
        QWidget helper;
        AboutHelperActions actions(nullptr);
        AboutPage page(&helper, &actions, &c.edition);
        if (c.expected.isEmpty()) {
            EXPECT_EQ(page.socialRow(), nullptr);
            EXPECT_TRUE(page.socialButtons().empty());
            EXPECT_TRUE(page.findChildren<QToolButton*>().size() == 3); // the three cards
            continue;
        }
        ASSERT_NE(page.socialRow(), nullptr);
        ASSERT_EQ(int(page.socialButtons().size()), c.expected.size());
        UrlRecorder recorder;
        for (QToolButton* button : page.socialButtons()) {
            EXPECT_TRUE(button->autoRaise());
            EXPECT_FALSE(button->icon().isNull());
            button->click();
        }
        QStringList opened;
        for (const QUrl& url : recorder.opened)
            opened << url.toString();
        EXPECT_EQ(opened, c.expected);
    }
    // Without a flavour there is no row either.
    QWidget helper;
    AboutHelperActions actions(nullptr);
    AboutPage page(&helper, &actions, nullptr);
    EXPECT_EQ(page.socialRow(), nullptr);
}

TEST(AboutHelperSocialRow, TheBuiltInEditionsHaveNoSocialRow)
{
    for (const char* name : {"veloran", "brisol", "nimbra"}) {
        const auto flavour = FlavourDefinition::create(QString::fromLatin1(name), true);
        ASSERT_NE(flavour, nullptr) << name;
        QWidget helper;
        AboutHelperActions actions(nullptr);
        const AboutPage page(&helper, &actions, flavour.get());
        EXPECT_EQ(page.socialRow(), nullptr) << name;
        EXPECT_TRUE(page.socialButtons().empty()) << name;
    }
}

TEST(AboutHelperSocialRow, TheThemeHoldsTheSocialIconsAndLogos)
{
    const QStringList saved = QDir::searchPaths(QStringLiteral("vlrn"));
    QDir::setSearchPaths(QStringLiteral("vlrn"), {QStringLiteral(":/")});
    QWidget helper;
    AboutHelperActions actions(nullptr);
    const SocialEdition edition(
        QStringLiteral("https://a.example/"), QStringLiteral("https://b.example/"),
        QStringLiteral("https://c.example/"), QStringLiteral("https://d.example/"));
    AboutPage page(&helper, &actions, &edition);
    const QStringList icons = {QStringLiteral("facebook"), QStringLiteral("instagram"),
                               QStringLiteral("linked_in"), QStringLiteral("twitter")};
    for (const QString& name : icons) {
        const QString path = QStringLiteral("vlrn:/icons/third_party/%1.png").arg(name);
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
        EXPECT_FALSE(QIcon(path).pixmap(16, 16).isNull()) << path.toStdString();
    }
    EXPECT_TRUE(QFile::exists(AboutPage::applicationLogoPath));
    EXPECT_TRUE(QFile::exists(AboutPage::vendorLogoPath));
    QDir::setSearchPaths(QStringLiteral("vlrn"), saved);
}

// The colour in the middle of the view.
QColor centreColour(SvgView* view)
{
    const QImage image = view->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

void writeLogos(const QTemporaryDir& theme, const char* colour)
{
    for (const char* name : {"images/app_logo.svg", "images/vendor_logo.svg"}) {
        QFile file(theme.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'>"
                              "<rect width='20' height='10' fill='") +
                   colour + "'/></svg>");
    }
}

TEST_F(AboutHelperTest, AboutHelperStyleChangeReloadsTheLogosAndRebuildsABuiltLicenceDocument)
{
    const QStringList savedPaths = QDir::searchPaths(QStringLiteral("vlrn"));
    const QPalette savedPalette = QApplication::palette();
    QTemporaryDir theme;
    ASSERT_TRUE(QDir().mkpath(theme.filePath(QStringLiteral("images"))));
    QDir::setSearchPaths(QStringLiteral("vlrn"), {theme.path()});

    makeEngine();
    AboutHelper helper(*engine);
    AboutPage* page = helper.aboutPage();
    for (SvgView* view : {page->applicationLogo(), page->vendorLogo()}) {
        view->resize(60, 30);
        // Nothing to load yet.
        EXPECT_NE(centreColour(view), QColor(Qt::red));
    }
    // The logos appear in the theme; the page's own style change loads them.
    writeLogos(theme, "#ff0000");
    QEvent pageStyle(QEvent::StyleChange);
    QApplication::sendEvent(page, &pageStyle);
    for (SvgView* view : {page->applicationLogo(), page->vendorLogo()})
        EXPECT_EQ(centreColour(view), QColor(Qt::red));

    // Other logos: the helper's style change loads them again.
    writeLogos(theme, "#0000ff");
    QEvent helperStyle(QEvent::StyleChange);
    QApplication::sendEvent(&helper, &helperStyle);
    for (SvgView* view : {page->applicationLogo(), page->vendorLogo()})
        EXPECT_EQ(centreColour(view), QColor(Qt::blue));

    // A licence document not built yet stays unbuilt.
    EXPECT_FALSE(helper.licenceDocument().isLoaded());

    auto css = [&] {
        return helper.licenceDocument()
            .document()
            ->resource(QTextDocument::StyleSheetResource, QUrl(QStringLiteral("format.css")))
            .toString();
    };
    QPalette first = savedPalette;
    first.setColor(QPalette::Link, QColor(0x12, 0x34, 0x56));
    QApplication::setPalette(first);
    helper.show();
    helper.actions().licencesAction()->trigger();
    ASSERT_TRUE(helper.licenceDocument().isLoaded());
    EXPECT_TRUE(css().endsWith(QStringLiteral("H3 { color: #123456 }")));

    QPalette second = savedPalette;
    second.setColor(QPalette::Link, QColor(0xab, 0xcd, 0xef));
    QApplication::setPalette(second);
    QEvent again(QEvent::StyleChange);
    QApplication::sendEvent(&helper, &again);
    EXPECT_TRUE(css().endsWith(QStringLiteral("H3 { color: #abcdef }")));
    EXPECT_TRUE(helper.licenceDocument().document()->toPlainText().contains(
        QStringLiteral("End User Licence Agreement")));
    helper.reject();

    QApplication::setPalette(savedPalette);
    QDir::setSearchPaths(QStringLiteral("vlrn"), savedPaths);
}

} // namespace

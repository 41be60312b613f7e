// The web interface's custom certificate: the editor's pending change and actions, the copy into
// "custom_certificate/certificate.pem" (byte-identical, owner-only), removal, and files that must
// not replace the installed one; and the flow through the project-properties helper's pages.
#include "project_properties_helper_test.h"

#include "helpers/browse_for_ssl_certificate_page.h"
#include "helpers/project_properties_helper.h"
#include "helpers/project_properties_menu_page.h"
#include "helpers/web_interface_properties_editor.h"
#include "helpers/web_interface_properties_page.h"
#include "helpers/web_interface_properties_widget.h"

#include "support/helper_overlays.h"

#include "widgets/card_button.h"
#include "widgets/set_project_modified_event.h"
#include "zelkor_core/versioned_settings.h"
#include "zelkor_widgets/input/file_path_widget.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <memory>

namespace HelperPagesTest {
namespace {

// Counts the project-modified events that reach the application object from its construction on:
// events an earlier test posted and never delivered are dropped first, so they are not counted.
class ModifiedEventCounter : public QObject
{
public:
    ModifiedEventCounter()
    {
        QCoreApplication::removePostedEvents(QCoreApplication::instance(),
                                             SetProjectModifiedEvent::type());
        QCoreApplication::instance()->installEventFilter(this);
    }
    int count()
    {
        QCoreApplication::sendPostedEvents(QCoreApplication::instance(),
                                           SetProjectModifiedEvent::type());
        return m_count;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == QCoreApplication::instance() &&
            event->type() == SetProjectModifiedEvent::type())
            ++m_count;
        return false;
    }

private:
    int m_count = 0;
};

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

int modeOf(const QString& path)
{
    struct stat status
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    return int(status.st_mode & 07777);
}

bool sameFiles(const QString& a, const QString& b)
{
    return QProcess::execute(QStringLiteral("cmp"), {QStringLiteral("-s"), a, b}) == 0;
}

class CertificateTest : public ProjectPropertiesHelperTest
{
protected:
    static void SetUpTestSuite()
    {
        certificates = new QTemporaryDir();
        const QString dir = certificates->path();
        // A real self-signed certificate with its key, as a user would import it.
        const int made = QProcess::execute(
            QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
             QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
             QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
             QStringLiteral("-keyout"), dir + "/key.pem", QStringLiteral("-out"), dir + "/cert.pem",
             QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
             QStringLiteral("/CN=controller.test")});
        ASSERT_EQ(made, 0);
        QFile combined(dir + "/combined.pem");
        ASSERT_TRUE(combined.open(QIODevice::WriteOnly));
        combined.write(readAll(dir + "/cert.pem") + readAll(dir + "/key.pem"));
        combined.close();
        ASSERT_TRUE(writeFile(dir + "/other.pem", readAll(dir + "/cert.pem")));
        ASSERT_TRUE(writeFile(dir + "/empty.pem", QByteArray()));
        ASSERT_TRUE(QDir(dir).mkpath("folder.pem"));
    }

    static void TearDownTestSuite()
    {
        delete certificates;
        certificates = nullptr;
    }

    void SetUp() override
    {
        ProjectPropertiesHelperTest::SetUp();
        ASSERT_TRUE(project.isValid());
    }

    void TearDown() override
    {
        helper.reset();
        ProjectPropertiesHelperTest::TearDown();
    }

    static QString source(const char* name) { return certificates->path() + "/" + name; }
    QString installed() const { return project.path() + "/custom_certificate/certificate.pem"; }

    // Puts a certificate into the project folder as an earlier Commit left it.
    void install(const QString& from)
    {
        ASSERT_TRUE(QDir(project.path()).mkpath("custom_certificate"));
        ASSERT_TRUE(QFile::copy(from, installed()));
    }

    std::unique_ptr<WebInterfacePropertiesEditor> makeEditor() const
    {
        return std::make_unique<WebInterfacePropertiesEditor>(project.path(), nullptr);
    }

    void openHelper()
    {
        editor = new WebInterfacePropertiesEditor(project.path(), nullptr);
        helper = std::make_unique<ProjectPropertiesHelper>(*engine, editor, window.get());
        helper->show();
        QApplication::setActiveWindow(helper->window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(helper->window()));
        QTest::mouseClick(helper->menuPage()->optionButton(
                              QVariant::fromValue(ProjectPropertiesMenuPage::WebInterface)),
                          Qt::LeftButton);
        ASSERT_EQ(helper->getCurrentPage(), helper->webInterfacePage());
    }

    CardButton* setCard() const
    {
        return helper->webInterfacePage()->propertiesWidget()->setCard();
    }
    CardButton* clearCard() const
    {
        return helper->webInterfacePage()->propertiesWidget()->clearCard();
    }

    // Set card, the file, "Import": back on the web-interface page.
    void importFile(const QString& path)
    {
        QTest::mouseClick(setCard(), Qt::LeftButton);
        ASSERT_EQ(helper->getCurrentPage(), helper->certificatePage());
        helper->certificatePage()->setFilePath(path);
        ASSERT_TRUE(helper->finishButton()->isEnabled());
        EXPECT_EQ(helper->finishButton()->text(), QStringLiteral("Import"));
        helper->finishButton()->click();
        ASSERT_EQ(helper->getCurrentPage(), helper->webInterfacePage());
    }

    static QTemporaryDir* certificates;
    QTemporaryDir project;
    WebInterfacePropertiesEditor* editor = nullptr;
    std::unique_ptr<ProjectPropertiesHelper> helper;
};

QTemporaryDir* CertificateTest::certificates = nullptr;

TEST_F(CertificateTest, CertificateNoneShowsSetCertificateAndNoClearCard)
{
    openHelper();
    EXPECT_EQ(setCard()->text(), QStringLiteral("Set certificate"));
    EXPECT_FALSE(clearCard()->isVisible());
    EXPECT_TRUE(setCard()->cardStyle().options & CardStyle::ShowArrow);
    EXPECT_EQ(setCard()->cardStyle().size, CardStyle::Compact);
    EXPECT_EQ(clearCard()->cardStyle().size, CardStyle::Compact);
    EXPECT_FALSE(editor->value(WebInterfacePropertiesEditor::PendingCertificate).isValid());
}

TEST_F(CertificateTest, CertificateImportThenCancelChangesNothing)
{
    ModifiedEventCounter modified;
    openHelper();
    importFile(source("combined.pem"));
    EXPECT_EQ(setCard()->text(), QStringLiteral("Edit certificate"));
    EXPECT_TRUE(clearCard()->isVisible());
    EXPECT_FALSE(QFileInfo::exists(project.path() + "/custom_certificate"));

    helper->cancelButton()->click();
    EXPECT_EQ(helper->getCurrentPage(), helper->menuPage());
    EXPECT_FALSE(QFileInfo::exists(project.path() + "/custom_certificate"));
    EXPECT_EQ(editor->action(0)->text(), QStringLiteral("Set certificate"));
    EXPECT_FALSE(editor->action(1)->isVisible());
    EXPECT_EQ(modified.count(), 0);
}

TEST_F(CertificateTest, CertificateImportThenCommitCopiesTheFileForTheOwnerOnly)
{
    ModifiedEventCounter modified;
    openHelper();
    importFile(source("combined.pem"));
    EXPECT_EQ(helper->finishButton()->text(), QStringLiteral("Finish"));
    helper->finishButton()->click();

    EXPECT_EQ(helper->getCurrentPage(), helper->menuPage());
    ASSERT_TRUE(QFileInfo(installed()).isFile());
    EXPECT_TRUE(sameFiles(source("combined.pem"), installed()));
    EXPECT_EQ(modeOf(installed()), 0600);
    EXPECT_EQ(modified.count(), 1);
    EXPECT_FALSE(editor->hasPendingChange());
    // Nothing but the certificate is left in its folder (no temporary file).
    EXPECT_EQ(QDir(project.path() + "/custom_certificate").entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("certificate.pem")});

    QTest::mouseClick(helper->menuPage()->optionButton(
                          QVariant::fromValue(ProjectPropertiesMenuPage::WebInterface)),
                      Qt::LeftButton);
    EXPECT_EQ(setCard()->text(), QStringLiteral("Edit certificate"));
    EXPECT_TRUE(clearCard()->isVisible());
    EXPECT_EQ(VersionedSettings::instance()->value(BrowseForSslCertificatePage::settingsKey()),
              QVariant(source("combined.pem")));
}

TEST_F(CertificateTest, CertificateReplacingKeepsOwnerOnlyMode)
{
    install(source("other.pem"));
    ASSERT_TRUE(QFile::setPermissions(
        installed(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
    const auto editor = makeEditor();
    ASSERT_TRUE(editor->setValue(0, source("combined.pem")));
    ASSERT_TRUE(editor->applyChanges());
    EXPECT_TRUE(sameFiles(source("combined.pem"), installed()));
    EXPECT_EQ(modeOf(installed()), 0600);
}

TEST_F(CertificateTest, CertificateClearThenCommitRemovesTheFile)
{
    install(source("combined.pem"));
    ModifiedEventCounter modified;
    openHelper();
    EXPECT_EQ(setCard()->text(), QStringLiteral("Edit certificate"));
    ASSERT_TRUE(clearCard()->isVisible());
    QTest::mouseClick(clearCard(), Qt::LeftButton);
    EXPECT_FALSE(clearCard()->isVisible());
    EXPECT_EQ(setCard()->text(), QStringLiteral("Set certificate"));
    EXPECT_TRUE(QFileInfo::exists(installed()));

    helper->finishButton()->click();
    EXPECT_FALSE(QFileInfo::exists(installed()));
    EXPECT_EQ(modified.count(), 1);
}

TEST_F(CertificateTest, CertificateClearWithNothingInEffectDoesNothing)
{
    const auto editor = makeEditor();
    editor->action(WebInterfacePropertiesEditor::ClearCertificateAction)->trigger();
    EXPECT_FALSE(editor->hasPendingChange());
    ASSERT_TRUE(editor->applyChanges());

    // A pending import becomes a pending removal.
    ASSERT_TRUE(editor->setValue(0, source("combined.pem")));
    editor->clear();
    EXPECT_EQ(editor->value(0), QVariant(QString()));
    EXPECT_FALSE(editor->isCertificateInEffect());
    EXPECT_FALSE(editor->setValue(1, QStringLiteral("x")));
    EXPECT_EQ(editor->action(2), nullptr);
}

TEST_F(CertificateTest, CertificateBadFilesReplaceNothingAndStayPending)
{
    install(source("other.pem"));
    const QString bad[] = {source("missing.pem"), source("folder.pem"), source("empty.pem")};
    for (const QString& path : bad) {
        ModifiedEventCounter modified;
        const auto editor = makeEditor();
        ASSERT_TRUE(editor->setValue(0, path));
        EXPECT_FALSE(editor->applyChanges()) << path.toStdString();
        EXPECT_FALSE(editor->errorText().isEmpty());
        EXPECT_FALSE(editor->errorText().contains("BEGIN"));
        EXPECT_TRUE(editor->hasPendingChange());
        EXPECT_EQ(editor->value(0), QVariant(path));
        EXPECT_TRUE(sameFiles(source("other.pem"), installed())) << path.toStdString();
        EXPECT_EQ(modified.count(), 0);
    }
}

TEST_F(CertificateTest, CertificateFailedCommitShowsANoticeAndKeepsThePage)
{
    install(source("other.pem"));
    openHelper();
    // The file disappears between Import and Commit.
    ASSERT_TRUE(writeFile(project.path() + "/vanishing.pem", readAll(source("cert.pem"))));
    importFile(project.path() + "/vanishing.pem");
    ASSERT_TRUE(QFile::remove(project.path() + "/vanishing.pem"));

    QStringList texts;
    const helper_overlays::OverlayWatch watch =
        helper_overlays::onOverlay([&texts](TovikMessageOverlayDialog* overlay) {
            texts = helper_overlays::overlayTexts(overlay);
            if (QPushButton* ok = helper_overlays::buttonNamed(overlay, QStringLiteral("OK")))
                ok->click();
        });
    helper->finishButton()->click();
    EXPECT_TRUE(QTest::qWaitFor([&texts] { return !texts.isEmpty(); }));
    EXPECT_TRUE(texts.contains(QStringLiteral("The certificate was not changed")));
    EXPECT_EQ(helper->getCurrentPage(), helper->webInterfacePage());
    EXPECT_TRUE(editor->hasPendingChange());
    EXPECT_TRUE(sameFiles(source("other.pem"), installed()));
}

TEST_F(CertificateTest, CertificatePageShowsThePendingPathWhenOpenedAgain)
{
    openHelper();
    QTest::mouseClick(setCard(), Qt::LeftButton);
    ASSERT_EQ(helper->getCurrentPage(), helper->certificatePage());
    BrowseForSslCertificatePage* page = helper->certificatePage();
    EXPECT_EQ(page->pathWidget()->filePath(), QString());
    EXPECT_FALSE(helper->finishButton()->isEnabled());
    helper->cancelButton()->click();
    EXPECT_EQ(helper->getCurrentPage(), helper->webInterfacePage());
    EXPECT_FALSE(editor->hasPendingChange());

    importFile(source("combined.pem"));
    QTest::mouseClick(setCard(), Qt::LeftButton);
    EXPECT_EQ(page->filePath(), source("combined.pem"));
    // A folder is not a file to import.
    page->setFilePath(source("folder.pem"));
    EXPECT_FALSE(helper->finishButton()->isEnabled());
}

} // namespace
} // namespace HelperPagesTest

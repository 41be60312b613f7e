#include "helpers/licence_document.h"

#include "widgets/util/product_constants.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QPalette>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>

namespace {

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

} // namespace

TEST(LicenceDocumentTest, TextIsEscapedCutAtNulAndCrLfBecomesBreak)
{
    QTemporaryDir dir;
    const struct
    {
        QByteArray bytes;
        QString html;
    } cases[] = {
        {QByteArray("a\r\nb"), QStringLiteral("a<br/>b")},
        {QByteArray("a\nb"), QStringLiteral("a\nb")},
        {QByteArray("<x> & y"), QStringLiteral("&lt;x&gt; &amp; y")},
        {QByteArray("before\0after", 12), QStringLiteral("before")},
        {QByteArray("caf\xc3\xa9"), QStringLiteral("caf\u00e9")},
        {QByteArray("a\xffz"), QStringLiteral("a\ufffdz")},
        {QByteArray("<script>x</script>"), QStringLiteral("&lt;script&gt;x&lt;/script&gt;")},
        {QByteArray(), QString()},
    };
    for (const auto& c : cases) {
        const QString path = writeFile(dir, QStringLiteral("t.txt"), c.bytes);
        QString html;
        EXPECT_TRUE(LicenceDocument::readTextAsHtml(path, &html));
        EXPECT_EQ(html, c.html) << c.bytes.constData();
    }
    QString html = QStringLiteral("x");
    EXPECT_FALSE(LicenceDocument::readTextAsHtml(dir.filePath(QStringLiteral("none")), &html));
    EXPECT_TRUE(html.isEmpty());
}

TEST(LicenceDocumentTest, SectionsStyleSheetAndMissingResources)
{
    QTemporaryDir dir;
    const QString eula = writeFile(dir, QStringLiteral("eula.txt"), "Licence & terms\r\nline two");
    const QString sources = writeFile(dir, QStringLiteral("src.txt"), "GPL <one line>");
    const QString missing = dir.filePath(QStringLiteral("missing.txt"));

    LicenceDocument both(eula, sources);
    EXPECT_EQ(both.title(), QStringLiteral("Licences"));
    EXPECT_TRUE(both.isAvailable());
    QTextDocument* document = both.document();
    const QString css =
        document->resource(QTextDocument::StyleSheetResource, QUrl(QStringLiteral("format.css")))
            .toString();
    EXPECT_EQ(
        css,
        QStringLiteral("DIV { margin-bottom: 10px; } PRE { white-space: pre-wrap } H3 { color: ") +
            QGuiApplication::palette().color(QPalette::Link).name() + QStringLiteral(" }"));
    const QString text = document->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("End User Licence Agreement")));
    EXPECT_TRUE(text.contains(QStringLiteral("Licence & terms\nline two")));
    EXPECT_TRUE(text.contains(QStringLiteral("Open Source Licences")));
    EXPECT_TRUE(text.contains(QStringLiteral("GPL <one line>")));

    LicenceDocument none(missing, missing);
    EXPECT_FALSE(none.document()->toPlainText().contains(QStringLiteral("Licence")));

    LicenceDocument eulaOnly(eula, missing);
    const QString eulaText = eulaOnly.document()->toPlainText();
    EXPECT_TRUE(eulaText.contains(QStringLiteral("End User Licence Agreement")));
    EXPECT_FALSE(eulaText.contains(QStringLiteral("Open Source Licences")));
}

TEST(LicenceDocumentTest, BuiltInResourcesKeepTheGplPlaceholder)
{
    LicenceDocument builtIn;
    const QString text = builtIn.document()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("End User Licence Agreement")));
    EXPECT_TRUE(text.contains(QStringLiteral("Open Source Licences")));
    if (QFile::exists(QStringLiteral("/usr/share/common-licenses/GPL-2")))
        EXPECT_TRUE(text.contains(QStringLiteral(
            "<one line to give the program's name and a brief idea of what it does.>")));
}

// Each linked component's licence, marked by a line of its text, when the system has that text.
TEST(LicenceDocumentTest, BuiltInSourceLicencesCoverTheLinkedComponentsInOrder)
{
    const LicenceDocument registersTheResources;
    QFile resource(QStringLiteral(":/source_licenses.txt"));
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(resource.readAll());
    const struct
    {
        const char* systemFile;
        const char* marker;
        bool ordered; // GPL-2, LGPL-2.1, libarchive and Boost come first, in this order
    } components[] = {
        {"/usr/share/common-licenses/GPL-2", "Version 2, June 1991", true},
        {"/usr/share/common-licenses/LGPL-2.1", "Version 2.1, February 1999", true},
        {"/usr/share/doc/libarchive13/copyright", "Upstream-Name: libarchive", true},
        {"/usr/share/doc/libboost1.74-dev/copyright", "Boost Software License - Version 1.0", true},
        {"/usr/share/doc/zlib1g/copyright", "Upstream-Name: zlib", false},
        {"/usr/share/doc/libfmt9/copyright", "Upstream-Name: fmt", false},
        {"/usr/share/doc/libqt5core5a/copyright", "Upstream-Name: qtbase-everywhere-src", false},
        {"/usr/share/doc/libqt5svg5/copyright", "Upstream-Name: qtsvg-everywhere-src", false},
        {"/usr/share/doc/libqt5qml5/copyright", "Upstream-Name: qtdeclarative-everywhere-src",
         false},
        {"/usr/share/doc/libqt5quickcontrols2-5/copyright",
         "Upstream-Name: qtquickcontrols2-everywhere-src", false},
        {"/usr/share/doc/libavcodec59/copyright", "Upstream-Name: FFmpeg", false},
        {"/usr/share/doc/libssl3/copyright", "Upstream-Name: OpenSSL", false},
        {"/usr/share/doc/fonts-dejavu-core/copyright", "Upstream-Name: DejaVu fonts", false},
        {"/usr/share/common-licenses/LGPL-3",
         "GNU LESSER GENERAL PUBLIC LICENSE\n                       Version 3", false},
        {"/usr/share/common-licenses/GPL-3",
         "GNU GENERAL PUBLIC LICENSE\n                       Version 3", false},
        {"/usr/share/common-licenses/Apache-2.0", "Version 2.0, January 2004", false},
    };
    int previous = -1;
    for (const auto& component : components) {
        if (!QFile::exists(QString::fromLatin1(component.systemFile)))
            continue;
        const int at = text.indexOf(QString::fromLatin1(component.marker));
        EXPECT_GE(at, 0) << component.systemFile;
        if (component.ordered) {
            EXPECT_GT(at, previous) << component.systemFile;
            previous = at;
        }
    }
}

// Lua is compiled into the program from its own sources, so its notice is always there.
TEST(LicenceDocumentTest, BuiltInSourceLicencesCarryTheNoticeOfTheCompiledInLua)
{
    const LicenceDocument registersTheResources;
    QFile resource(QStringLiteral(":/source_licenses.txt"));
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(resource.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Lua.org, PUC-Rio")));
    EXPECT_TRUE(text.contains(QStringLiteral("Upstream-Name: Lua team")));
}

TEST(LicenceDocumentTest, BuiltInAgreementNamesTheProduct)
{
    LicenceDocument builtIn;
    const QString text = builtIn.document()->toPlainText();
    EXPECT_TRUE(text.contains(ProductConstants::productFullName));
    EXPECT_TRUE(text.contains(ProductConstants::organisationName));
    EXPECT_FALSE(text.contains(QStringLiteral("Tovik")));
}

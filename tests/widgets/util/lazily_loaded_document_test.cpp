// Lazily loaded documents: loaded on first use under a busy cursor, read once, and HTML files
// decoded as UTF-8 up to the first zero byte.
#include "widgets/util/lazily_loaded_html_document_from_file.h"

#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Records the cursor it is loaded under; can fail.
class RecordingDocument : public LazilyLoadedDocument
{
public:
    QString title() const override { return QStringLiteral("Notes"); }
    bool isAvailable() const override { return true; }
    void load(QTextDocument* document) override
    {
        ++loads;
        const QCursor* cursor = QGuiApplication::overrideCursor();
        loadedUnder = cursor ? cursor->shape() : Qt::ArrowCursor;
        if (fail)
            throw std::runtime_error("unreadable");
        document->setPlainText(text);
    }

    int loads = 0;
    Qt::CursorShape loadedUnder = Qt::ArrowCursor;
    bool fail = false;
    QString text = QStringLiteral("first");
};

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(LazilyLoadedDocumentTest, LoadsOnFirstUseUnderABusyCursorAndKeepsTheDocument)
{
    RecordingDocument source;
    EXPECT_EQ(source.loads, 0);
    EXPECT_TRUE(source.description().isEmpty());
    EXPECT_FALSE(source.isLoaded());
    QTextDocument* document = source.document();
    EXPECT_EQ(source.loads, 1);
    EXPECT_TRUE(source.isLoaded());
    EXPECT_EQ(source.loadedUnder, Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(document->toPlainText(), QStringLiteral("first"));
    source.text = QStringLiteral("second");
    EXPECT_EQ(source.document(), document);
    EXPECT_EQ(source.loads, 1);
    EXPECT_EQ(document->toPlainText(), QStringLiteral("first"));
}

TEST(LazilyLoadedDocumentTest, AFailedLoadPutsTheCursorBack)
{
    RecordingDocument source;
    source.fail = true;
    EXPECT_THROW(source.document(), std::runtime_error);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    source.fail = false;
    EXPECT_EQ(source.document()->toPlainText(), QStringLiteral("first"));
    EXPECT_EQ(source.loads, 2);
}

TEST(LazilyLoadedDocumentTest, AnHtmlFileIsReadOnce)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("notes.html"));
    writeFile(path, "<p>Release <b>one</b></p>");
    LazilyLoadedHtmlDocumentFromFile source(path);
    EXPECT_TRUE(source.title().isEmpty());
    EXPECT_TRUE(source.isAvailable());
    EXPECT_EQ(source.document()->toPlainText(), QStringLiteral("Release one"));
    writeFile(path, "<p>Release two</p>");
    EXPECT_EQ(source.document()->toPlainText(), QStringLiteral("Release one"));
}

TEST(LazilyLoadedDocumentTest, AMissingFileIsUnavailableAndEmpty)
{
    QTemporaryDir folder;
    LazilyLoadedHtmlDocumentFromFile source(folder.filePath(QStringLiteral("absent.html")));
    EXPECT_FALSE(source.isAvailable());
    EXPECT_TRUE(source.document()->isEmpty());
}

TEST(LazilyLoadedDocumentTest, BytesAreUtf8UpToTheFirstZeroByte)
{
    struct Case
    {
        QByteArray bytes;
        QString text;
    };
    const Case cases[] = {
        // "Grüße" in UTF-8.
        {QByteArray("<p>Gr\xc3\xbc\xc3\x9f"
                    "e</p>"),
         QStringLiteral("Gr\u00fc\u00dfe")},
        {QByteArray("<p>kept</p>\0<p>dropped</p>", 25), QStringLiteral("kept")},
        // A lone continuation byte becomes one replacement character.
        {QByteArray("<p>a\x80"
                    "b</p>"),
         QStringLiteral("a\ufffdb")},
    };
    QTemporaryDir folder;
    int n = 0;
    for (const Case& c : cases) {
        const QString path = folder.filePath(QStringLiteral("page%1.html").arg(++n));
        writeFile(path, c.bytes);
        LazilyLoadedHtmlDocumentFromFile source(path);
        EXPECT_EQ(source.document()->toPlainText(), c.text) << n;
    }
}

} // namespace

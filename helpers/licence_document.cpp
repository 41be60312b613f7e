#include "helpers/licence_document.h"

#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QPalette>
#include <QStringList>
#include <QTextDocument>
#include <QUrl>

// The built-in licence texts live in the static helpers library; registered on first use.
static void initAboutResources()
{
    Q_INIT_RESOURCE(tovik_about);
}

LicenceDocument::LicenceDocument(const QString& eulaPath, const QString& sourceLicencesPath)
    : m_eulaPath(eulaPath), m_sourceLicencesPath(sourceLicencesPath)
{
    static const bool registered = (initAboutResources(), true);
    (void)registered;
}

QString LicenceDocument::title() const
{
    return tr("Licences");
}

bool LicenceDocument::isAvailable() const
{
    return true;
}

bool LicenceDocument::readTextAsHtml(const QString& path, QString* html)
{
    html->clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    const int end = bytes.indexOf('\0');
    if (end >= 0)
        bytes.truncate(end);
    // Escaped first, so that "<...>" and "&" in the licence texts stay text.
    *html = QString::fromUtf8(bytes).toHtmlEscaped();
    html->replace(QStringLiteral("\r\n"), QStringLiteral("<br/>"));
    return true;
}

void LicenceDocument::rebuild()
{
    if (!isLoaded())
        return;
    // As on the first build, the busy cursor shows while the document is made.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    load(document());
    QGuiApplication::restoreOverrideCursor();
}

void LicenceDocument::load(QTextDocument* document)
{
    const QString css =
        QStringLiteral("DIV { margin-bottom: 10px; } PRE { white-space: pre-wrap } H3 { color: ") +
        QGuiApplication::palette().color(QPalette::Link).name() + QStringLiteral(" }");
    document->addResource(QTextDocument::StyleSheetResource, QUrl(QStringLiteral("format.css")),
                          css);

    QStringList pieces;
    pieces << QStringLiteral(
        "<html><head><link rel='stylesheet' type='text/css' href='format.css'></head><body>");
    const struct
    {
        const QString& path;
        QString heading;
    } sections[] = {{m_eulaPath, tr("End User Licence Agreement")},
                    {m_sourceLicencesPath, tr("Open Source Licences")}};
    for (const auto& section : sections) {
        QString text;
        if (!readTextAsHtml(section.path, &text))
            continue;
        pieces << QStringLiteral("<h3>") + section.heading.toHtmlEscaped() + QStringLiteral("</h3>")
               << QStringLiteral("<pre>") << text << QStringLiteral("</pre>");
    }
    pieces << QStringLiteral("</body></html>");
    document->setHtml(pieces.join(QString()));
}

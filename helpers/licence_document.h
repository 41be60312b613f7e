// The licence document of the About helper: the end-user licence agreement and the licences of
// the open-source components, built as HTML from two built-in plain-text resources.
#pragma once

#include "widgets/util/lazily_loaded_document.h"

#include <QCoreApplication>
#include <QString>

class LicenceDocument : public LazilyLoadedDocument
{
    Q_DECLARE_TR_FUNCTIONS(LicenceDocument)

public:
    // The resource paths default to the built-in ":/eula.txt" and ":/source_licenses.txt".
    explicit LicenceDocument(const QString& eulaPath = QStringLiteral(":/eula.txt"),
                             const QString& sourceLicencesPath = QStringLiteral(":/source_licenses.txt"));

    // "Licences".
    QString title() const override;
    // Always true.
    bool isAvailable() const override;
    // Sets the style sheet "format.css" (heading colour from the palette's link colour) and the
    // HTML with one section per resource that opens; a resource that cannot be read is left out.
    void load(QTextDocument* document) override;

    // Builds the document again when it has been built (a page asked for it), so that its
    // headings follow the palette's current link colour; nothing otherwise.
    void rebuild();

    // A plain-text file as HTML-safe text: the bytes up to the first zero byte read as UTF-8,
    // escaped, each "\r\n" turned into "<br/>". Empty and false when the file cannot be opened.
    static bool readTextAsHtml(const QString& path, QString* html);

private:
    QString m_eulaPath;
    QString m_sourceLicencesPath;
};

// A lazily loaded document read from an HTML file (release notes, licences).
#pragma once

#include "widgets/util/lazily_loaded_document.h"

#include <QString>

class LazilyLoadedHtmlDocumentFromFile : public LazilyLoadedDocument
{
public:
    explicit LazilyLoadedHtmlDocumentFromFile(const QString& filePath);

    QString title() const override { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    const QString& filePath() const { return m_filePath; }

    // Whether the file exists.
    bool isAvailable() const override;
    // The file's bytes up to the first zero byte, read as UTF-8 (invalid sequences become
    // replacement characters), as the document's HTML; nothing when the file cannot be opened.
    void load(QTextDocument* document) override;

private:
    QString m_title;
    QString m_filePath;
};

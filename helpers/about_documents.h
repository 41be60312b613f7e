// The release notes and the what's-new page of the installed version, read from HTML files
// beside the application on first use; shown by the About helper's document pages.
#pragma once

#include "widgets/util/lazily_loaded_html_document_from_file.h"

#include <QCoreApplication>

class AnnouncementDatabase;

class AboutDocuments
{
    Q_DECLARE_TR_FUNCTIONS(AboutDocuments)

public:
    // Resolves "new_features/new_features.html" and "readme.html" among the application's
    // resources, sets the titles and, when the release notes exist, announces them.
    explicit AboutDocuments(AnnouncementDatabase& announcements);
    AboutDocuments(const AboutDocuments&) = delete;
    AboutDocuments& operator=(const AboutDocuments&) = delete;

    // Sets both titles again in the current language.
    void retranslate();

    LazilyLoadedHtmlDocumentFromFile& whatsNew() { return m_whatsNew; }
    LazilyLoadedHtmlDocumentFromFile& releaseNotes() { return m_releaseNotes; }

private:
    LazilyLoadedHtmlDocumentFromFile m_whatsNew;
    LazilyLoadedHtmlDocumentFromFile m_releaseNotes;
};

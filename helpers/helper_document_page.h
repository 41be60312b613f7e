// A helper page that shows one rich-text document: a header with the document's title and
// description over a rich-text view. The document is fetched from its provider (which may build
// it then) each time the page is entered, so nothing is loaded before it is first shown.
#pragma once

#include "widgets/util/helper/helper_page.h"

class AbstractDocumentProvider;
class HelperRichTextView;
class TovikHeaderLabel;

class HelperDocumentPage : public HelperPage
{
    Q_OBJECT

public:
    // The provider is not owned and must outlive the page, or be detached with clearDocument.
    HelperDocumentPage(QWidget* helper, AbstractDocumentProvider* provider);
    ~HelperDocumentPage() override;

    void retranslate() override;
    void enter() override;

    // Lets go of the provider's document (the view shows an empty one).
    void clearDocument();

    AbstractDocumentProvider* provider() const { return m_provider; }
    HelperRichTextView* view() const { return m_view; }
    TovikHeaderLabel* header() const { return m_header; }

private:
    AbstractDocumentProvider* m_provider;
    TovikHeaderLabel* m_header;
    HelperRichTextView* m_view;
};

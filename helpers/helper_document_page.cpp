#include "helpers/helper_document_page.h"

#include "helpers/helper_rich_text_view.h"

#include "widgets/tovik_header_label.h"
#include "widgets/util/abstract_document_provider.h"

#include <QTextBrowser>
#include <QVBoxLayout>

HelperDocumentPage::HelperDocumentPage(QWidget* helper, AbstractDocumentProvider* provider)
    : HelperPage(helper), m_provider(provider), m_header(new TovikHeaderLabel(this)),
      m_view(new HelperRichTextView(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_view, 1);
    setFocusProxy(m_view->widget());
}

HelperDocumentPage::~HelperDocumentPage() = default;

void HelperDocumentPage::retranslate()
{
    if (!m_provider)
        return;
    m_header->setTitle(m_provider->title());
    m_header->setDescription(m_provider->description());
}

void HelperDocumentPage::enter()
{
    if (!m_provider)
        return;
    QTextDocument* document = m_provider->document();
    if (m_view->widget()->document() != document)
        m_view->widget()->setDocument(document);
}

void HelperDocumentPage::clearDocument()
{
    // A browser given a null document makes an empty one of its own.
    m_view->widget()->setDocument(nullptr);
}

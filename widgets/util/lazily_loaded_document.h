// A document source that fills its rich-text document only when a page first asks for it,
// with a busy cursor while loading. Subclasses give the title, the availability and the load.
#pragma once

#include "widgets/util/abstract_document_provider.h"

#include <memory>

class LazilyLoadedDocument : public AbstractDocumentProvider
{
public:
    LazilyLoadedDocument();
    virtual ~LazilyLoadedDocument();
    LazilyLoadedDocument(const LazilyLoadedDocument&) = delete;
    LazilyLoadedDocument& operator=(const LazilyLoadedDocument&) = delete;

    // Empty.
    QString description() const override;
    // Loads the document while it is empty, then answers it; owned by this source.
    QTextDocument* document() override;
    // Whether the document has been filled (it is not empty), without loading it.
    bool isLoaded() const;

private:
    std::unique_ptr<QTextDocument> m_document;
};

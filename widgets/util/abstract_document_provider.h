// A source of one rich-text document shown by a document page: its header title and
// description, the document itself, whether it can be shown at all, and how to fill it.
// Implementations are owned by their page's holder; the interface has no virtual destructor.
#pragma once

#include <QString>

class QTextDocument;

class AbstractDocumentProvider
{
public:
    virtual QString title() const = 0;
    virtual QString description() const = 0;
    virtual QTextDocument* document() = 0;
    virtual bool isAvailable() const = 0;
    virtual void load(QTextDocument* document) = 0;

protected:
    ~AbstractDocumentProvider() = default;
};

#include "widgets/util/lazily_loaded_document.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTextDocument>

namespace {

// Shows the busy cursor for as long as it lives, however the load ends.
class BusyCursor
{
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

LazilyLoadedDocument::LazilyLoadedDocument() : m_document(std::make_unique<QTextDocument>()) {}

LazilyLoadedDocument::~LazilyLoadedDocument() = default;

QString LazilyLoadedDocument::description() const
{
    return QString();
}

QTextDocument* LazilyLoadedDocument::document()
{
    if (m_document->isEmpty()) {
        const BusyCursor busy;
        m_document->clear();
        load(m_document.get());
    }
    return m_document.get();
}

bool LazilyLoadedDocument::isLoaded() const
{
    return !m_document->isEmpty();
}

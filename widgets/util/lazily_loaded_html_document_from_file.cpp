#include "widgets/util/lazily_loaded_html_document_from_file.h"

#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

LazilyLoadedHtmlDocumentFromFile::LazilyLoadedHtmlDocumentFromFile(const QString& filePath)
    : m_filePath(filePath)
{
}

bool LazilyLoadedHtmlDocumentFromFile::isAvailable() const
{
    return QFileInfo::exists(m_filePath);
}

void LazilyLoadedHtmlDocumentFromFile::load(QTextDocument* document)
{
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QByteArray bytes = file.readAll();
    const int end = bytes.indexOf('\0');
    if (end >= 0)
        bytes.truncate(end);
    document->setHtml(QString::fromUtf8(bytes));
}

// A small base of XML documents that carry a stream version ("StreamVersion" processing
// instruction) and are read through tables of element and attribute handlers. Names match
// without regard to letter case. A subclass reads one kind of target (`read`) and writes one
// kind of source (`write`).
#pragma once

#include "zelkor_core/orderer_case_insensitive.h"

#include <QIODevice>
#include <QObject>
#include <QString>
#include <QXmlStreamAttribute>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cstdint>
#include <functional>
#include <map>

template <class T> class XmlStreamer
{
public:
    struct LoadResult
    {
        bool ok = false;
        QString message;
    };
    using ElementHandler = std::function<void(QXmlStreamReader&, T&)>;
    using AttributeHandler = std::function<void(const QXmlStreamAttribute&, T&)>;
    using ElementTable = std::map<QString, ElementHandler, Zelkor::OrdererCaseInsensitive>;
    using AttributeTable = std::map<QString, AttributeHandler, Zelkor::OrdererCaseInsensitive>;

    // Values of `unknownElementMode`: 0 to 2 read the element's text with that
    // read-element-text behaviour and drop it; 3 descends into it with the same table.
    static constexpr std::int32_t descendIntoUnknown = 3;

    virtual void read(QXmlStreamReader& reader, T& target) = 0;
    virtual void write(QXmlStreamWriter& writer, const T& source) = 0;

    // A null root name takes the first element as the root, whatever its name; otherwise the
    // root is searched at any depth below unknown elements. Errors before the root carry the
    // line number.
    LoadResult load(QIODevice* device, T& target, const QString& rootName)
    {
        QXmlStreamReader reader(device);
        streamVersion = 0;
        while (!reader.isStartElement()) {
            if (reader.isProcessingInstruction() &&
                reader.processingInstructionTarget() == QLatin1String("StreamVersion")) {
                bool ok = false;
                const uint version = reader.processingInstructionData().toUInt(&ok);
                streamVersion = ok ? version : 0;
            }
            reader.readNext();
            if (reader.hasError())
                return {false, QObject::tr("Error near line %1: ").arg(reader.lineNumber()) +
                                   reader.errorString()};
        }
        if (rootName.isNull()) {
            read(reader, target);
        } else {
            const std::int32_t savedMode = unknownElementMode;
            unknownElementMode = descendIntoUnknown;
            ElementTable root;
            root[rootName] = [this, savedMode](QXmlStreamReader& r, T& t) {
                unknownElementMode = savedMode;
                read(r, t);
            };
            // The root is searched as a child of the document.
            if (reader.name().compare(rootName, Qt::CaseInsensitive) == 0) {
                root[rootName](reader, target);
            } else {
                parseElements(reader, target, root);
            }
            unknownElementMode = savedMode;
        }
        return {!reader.hasError(), reader.errorString()};
    }

    // True when the writer reports no error and the source could be written whole.
    bool save(QIODevice* device, const T& source)
    {
        QXmlStreamWriter writer(device);
        writer.setAutoFormatting(true);
        writer.writeStartDocument(QStringLiteral("1.0"), true);
        writer.writeProcessingInstruction(QStringLiteral("StreamVersion"),
                                          QString::number(streamVersion));
        writeError.clear();
        write(writer, source);
        writer.writeEndDocument();
        return !writer.hasError() && writeError.isEmpty();
    }

    // Dispatches the child elements of the current element until its end.
    void parseElements(QXmlStreamReader& reader, T& target, const ElementTable& table)
    {
        if (reader.hasError())
            return;
        while (reader.readNextStartElement()) {
            currentElementName = reader.name().toString();
            const auto handler = table.find(currentElementName);
            if (handler != table.end()) {
                handler->second(reader, target);
            } else if (unknownElementMode == descendIntoUnknown) {
                parseElements(reader, target, table);
                if (!reader.hasError() && !reader.isEndElement())
                    reader.skipCurrentElement();
            } else {
                reader.readElementText(
                    QXmlStreamReader::ReadElementTextBehaviour(unknownElementMode));
            }
            if (reader.hasError())
                return;
        }
    }

    // Dispatches the attributes of the current element in document order. A handler that
    // throws a text ends the parse with it as the reader's error.
    void parseAttributes(QXmlStreamReader& reader, T& target, const AttributeTable& table)
    {
        const QXmlStreamAttributes attributes = reader.attributes();
        for (const QXmlStreamAttribute& attribute : attributes) {
            currentAttributeName = attribute.name().toString();
            const auto handler = table.find(currentAttributeName);
            if (handler == table.end())
                continue;
            try {
                handler->second(attribute, target);
            } catch (const QString& message) {
                reader.raiseError(message);
                return;
            }
        }
    }

    std::uint32_t streamVersion = 0;
    std::int32_t unknownElementMode = QXmlStreamReader::SkipChildElements;
    QString currentElementName;
    QString currentAttributeName;

protected:
    XmlStreamer() = default;
    ~XmlStreamer() = default;
    XmlStreamer(const XmlStreamer&) = default;
    XmlStreamer& operator=(const XmlStreamer&) = default;

    // Set by `write` when the source cannot be written whole; `save` then fails.
    QString writeError;
};

#include "model/serial_string.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <QByteArray>

namespace {

const Archive::ModelFactoryRegistrar serialStringRegistrar(SerialString::staticTypeCode(),
                                                           &Archive::newInstance<SerialString>);

} // namespace

SerialString SerialString::fromText(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    SerialString pattern;
    pattern.bytes.assign(utf8.begin(), utf8.end());
    return pattern;
}

QString SerialString::toText() const
{
    return QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
}

IoMessage SerialString::toIoMessage() const
{
    IoMessage message;
    message.bytes = bytes;
    message.placeholders.reserve(wildcards.size());
    for (const TriggerWildcard& wildcard : wildcards) {
        IoPlaceholder placeholder;
        placeholder.kind = wildcard.kind;
        placeholder.position = wildcard.position;
        placeholder.length = wildcard.length == 0xFFFF ? IoPlaceholder::variableLength
                                                       : static_cast<std::int16_t>(wildcard.length);
        placeholder.parameter = wildcard.value;
        placeholder.variableIndex = wildcard.extra;
        message.placeholders.push_back(placeholder);
    }
    return message;
}

void SerialString::write(OutStream& out) const
{
    Archive::writeValue(out, bytes);
    Archive::writeValue(out, wildcards);
}

void SerialString::read(InStream& in)
{
    bytes.clear();
    wildcards.clear();
    Archive::readValue(in, bytes);
    Archive::readValue(in, wildcards);
}

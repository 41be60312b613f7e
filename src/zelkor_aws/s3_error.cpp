#include "zelkor_aws/s3_error.h"

#include <QXmlStreamReader>

namespace ZelkorS3 {

S3Error parseError(const QByteArray& body)
{
    S3Error error;
    QXmlStreamReader reader(body);
    if (!reader.readNextStartElement() || reader.name() != QLatin1String("Error"))
        return error;
    while (reader.readNextStartElement()) {
        const QStringRef name = reader.name();
        QByteArray* field = name == QLatin1String("Code")        ? &error.code
                            : name == QLatin1String("Message")   ? &error.message
                            : name == QLatin1String("Resource")  ? &error.resource
                            : name == QLatin1String("RequestId") ? &error.requestId
                                                                 : nullptr;
        if (field) {
            *field = reader.readElementText(QXmlStreamReader::SkipChildElements).toUtf8();
        } else {
            reader.skipCurrentElement();
        }
    }
    return error;
}

} // namespace ZelkorS3

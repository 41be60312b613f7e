#include "io_modules/io_m_ip_address_params_parser.h"

void IoMIpAddressParamsParser::parseObject(const QJsonObject& editor, IoMIpAddressParams& out,
                                           QStringList& errors)
{
    QString text;
    if (readText(editor, QLatin1String("default"), errors, text))
        out.defaultValue = checkIpAddress(text, QLatin1String("default"), errors);
}

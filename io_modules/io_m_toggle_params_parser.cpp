#include "io_modules/io_m_toggle_params_parser.h"

void IoMToggleParamsParser::parseObject(const QJsonObject& editor, IoMToggleParams& out,
                                        QStringList& errors)
{
    readBool(editor, QLatin1String("default"), errors, out.defaultValue);
}

#include "io_modules/io_m_double_spinbox_params_parser.h"

void IoMDoubleSpinboxParamsParser::parseObject(const QJsonObject& editor,
                                               IoMDoubleSpinboxParams& out, QStringList& errors)
{
    readNumber(editor, QLatin1String("min"), errors, out.min);
    readNumber(editor, QLatin1String("max"), errors, out.max);
    readNumber(editor, QLatin1String("step"), errors, out.step);
    readText(editor, QLatin1String("suffix"), errors, out.suffix);
    readInt32(editor, QLatin1String("decimals"), errors, out.decimals);
    readNumber(editor, QLatin1String("default"), errors, out.defaultValue);
    if (IoModules::JsonStreaming::isAtLeast(apiVersion, 2, 1))
        readText(editor, QLatin1String("specialValueText"), errors, out.specialValueText);
}

#include "io_modules/io_m_spinbox_params_parser.h"

using IoModules::JsonStreaming::isAtLeast;

void IoMSpinboxParamsParser::parseObject(const QJsonObject& editor, IoMSpinboxParams& out,
                                         QStringList& errors)
{
    readInt32(editor, QLatin1String("min"), errors, out.min);
    readInt32(editor, QLatin1String("max"), errors, out.max);
    readInt32(editor, QLatin1String("step"), errors, out.step);
    readText(editor, QLatin1String("suffix"), errors, out.suffix);
    readInt32(editor, QLatin1String("default"), errors, out.defaultValue);
    if (isAtLeast(apiVersion, 2, 1))
        readText(editor, QLatin1String("specialValueText"), errors, out.specialValueText);
    if (isAtLeast(apiVersion, 2, 4)) {
        double base = 0.0;
        if (readNumber(editor, QLatin1String("base"), errors, base)) {
            // No range check: the whole 32-bit number is kept in its low byte.
            const bool whole = IoModules::JsonStreaming::detail::fitsSignedBits(base, 32);
            out.base = std::uint8_t(whole ? std::uint32_t(std::int32_t(base)) : 0u);
        }
    }
}

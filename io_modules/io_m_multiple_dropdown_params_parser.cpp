#include "io_modules/io_m_multiple_dropdown_params_parser.h"

void IoMMultipleDropdownParamsParser::parseObject(const QJsonObject& editor,
                                                  IoMMultipleDropdownParams& out,
                                                  QStringList& errors)
{
    parseItems(editor, out.items, errors);

    const QJsonValue defaults =
        readValue(editor, QLatin1String("default"), QJsonValue::Array, errors, true);
    if (defaults.isArray()) {
        const QJsonArray positions = defaults.toArray();
        if (positions.size() > itemCount)
            addError(errors, QObject::tr("Number of defaults must be no greater than the number "
                                         "of items"));
        out.defaults = bitvector(std::size_t(itemCount));
        for (const QJsonValue element : positions) {
            const double number = element.isDouble() ? element.toDouble() : 0.0;
            if (!checkSignedBits(QLatin1String("default"), errors, number))
                break;
            const std::int32_t position = std::int32_t(number);
            if (position < 1 || position > itemCount) {
                addError(errors, QObject::tr("Defaults must be no less than 1 and no greater than "
                                             "the number of items"));
                break;
            }
            out.defaults.set(std::size_t(position - 1));
        }
    }

    // Absent or refused, the placeholder is an empty text, not a null one.
    out.placeholder = QString(QLatin1String(""));
    readText(editor, QLatin1String("placeholder"), errors, out.placeholder);
    out.allowAny = false;
    readBool(editor, QLatin1String("allow_any"), errors, out.allowAny);
}

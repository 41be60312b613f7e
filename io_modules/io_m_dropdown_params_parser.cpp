#include "io_modules/io_m_dropdown_params_parser.h"

void IoMDropdownParamsParser::parseObject(const QJsonObject& editor, IoMDropdownParams& out,
                                          QStringList& errors)
{
    parseItems(editor, out.items, errors);
    std::int32_t position = 0;
    if (!readInt32(editor, QLatin1String("default"), errors, position))
        return;
    if (position < 1 || position > itemCount) {
        addError(errors, QObject::tr("The default must be no less than 1 and no greater than the "
                                     "number of items"));
        return;
    }
    out.defaultIndex = position - 1;
}

#include "io_modules/io_m_line_edit_params_parser.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

void IoMLineEditParamsParser::parseObject(const QJsonObject& editor, IoMLineEditParams& out,
                                          QStringList& errors)
{
    readText(editor, QLatin1String("placeholder"), errors, out.placeholder);
    QString validator;
    if (readText(editor, QLatin1String("validator"), errors, validator) &&
        checkRegex(validator, QLatin1String("validator"), errors))
        out.validator = validator;

    QString text;
    if (!readText(editor, QLatin1String("default"), errors, text))
        return;
    if (out.validator.isEmpty()) {
        out.defaultValue = text;
        return;
    }
    // Acceptable only when the expression matches the whole text.
    const QRegularExpressionValidator check{QRegularExpression(out.validator)};
    int position = 0;
    if (check.validate(text, position) == QValidator::Acceptable)
        out.defaultValue = text;
    else
        addError(errors, QObject::tr("The default value does not pass the validator"));
}

#include "io_modules/io_m_instance_status_variable_parser.h"

#include <QRegularExpression>

#include <cstdint>
#include <map>

namespace {

constexpr int maximumStatusKeyLength = 20;
constexpr int maximumStatusLabelLength = 120;

const std::map<QString, std::uint8_t>& statusVariableTypes()
{
    static const std::map<QString, std::uint8_t> types{
        {QStringLiteral("string"), IoMInstanceStatusVariable::stringType}};
    return types;
}

} // namespace

void IoMInstanceStatusVariableParser::parseObject(const QJsonObject& json,
                                                  IoMInstanceStatusVariable& out,
                                                  QStringList& errors)
{
    out = IoMInstanceStatusVariable();
    QString key;
    if (readText(json, QLatin1String("key"), errors, key, false)) {
        out.setKey(key);
        if (key.size() > maximumStatusKeyLength)
            addError(errors, QObject::tr("Key length is %1. Maximum key length is %2")
                                 .arg(key.size())
                                 .arg(maximumStatusKeyLength));
        static const QRegularExpression keyPattern(QStringLiteral("^[a-zA-Z0-9]+$"));
        if (!keyPattern.match(key).hasMatch())
            addError(errors, QObject::tr("Key can only contain characters in the set [a-zA-Z0-9]"));
    }

    QString label;
    if (readText(json, QLatin1String("label"), errors, label)) {
        out.setLabel(label);
        if (label.size() > maximumStatusLabelLength)
            addError(errors, QObject::tr("Label length is %1. Maximum label length is %2")
                                 .arg(label.size())
                                 .arg(maximumStatusLabelLength));
    } else {
        out.setLabel(out.key());
    }

    QString type;
    if (readText(json, QLatin1String("type"), errors, type)) {
        const auto& types = statusVariableTypes();
        const auto found = types.find(type);
        if (found != types.end()) {
            out.setType(found->second);
        } else {
            QString names;
            for (const auto& entry : types)
                names += entry.first + QLatin1Char(';');
            names.chop(1);
            addError(errors, QObject::tr("Type unsupported. Supported types are: ") + names);
        }
    }
}

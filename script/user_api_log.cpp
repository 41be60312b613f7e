#include "script/user_api_log.h"

#include "zelkor_core/logging.h"

namespace UserApi {

void logCommand(unsigned int category, unsigned int level, const Caller& caller,
                const QByteArray& text)
{
    const QByteArray line = logPrefix(caller) + text;
    gDebugLog(category, level, "%s", line.constData());
}

QByteArray secondsText(std::int32_t hundredths)
{
    return QByteArray::number(double(hundredths) / 100.0, 'f', 2);
}

QByteArray fadeText(std::int32_t fade)
{
    if (fade == defaultTime)
        return QByteArrayLiteral(" in default time");
    return " in " + secondsText(fade) + 's';
}

} // namespace UserApi

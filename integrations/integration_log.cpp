#include "integrations/integration_log.h"

#include "zelkor_core/logging.h"

#include <QString>
#include <QStringList>

namespace {

constexpr unsigned int integrationLogCategory = 4; // "IO"
constexpr unsigned int integrationLogLevel = 2;    // "Normal"

} // namespace

void appendIntegrationLogLine(QStringList& log, const QString& text)
{
    if (text.isEmpty())
        return;
    log.append(text.endsWith(QLatin1Char('.')) ? text : text + QLatin1Char('.'));
}

void flushIntegrationLog(QStringList& log)
{
    if (log.isEmpty())
        return;
    const QByteArray line = log.join(QLatin1Char(' ')).toUtf8();
    // The sentences carry names the user gave: they are an argument, never the format.
    gDebugLog(integrationLogCategory, integrationLogLevel, "%s", line.constData());
    log.clear();
}

void logUnexpectedIntegrationValue(QStringList& log, const QString& kindName)
{
    appendIntegrationLogLine(log, QStringLiteral("Unexpected value type for %1.").arg(kindName));
    flushIntegrationLog(log);
}

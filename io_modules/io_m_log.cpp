#include "io_modules/io_m_log.h"

#include "zelkor_core/logging.h"

#include <QCoreApplication>

namespace IoMLog {

void logTranslated(const char* text, unsigned int category, unsigned int level)
{
    const QByteArray line = QCoreApplication::translate("QObject", text).toLocal8Bit();
    gDebugLog(category, level, "%s", line.constData());
}

} // namespace IoMLog

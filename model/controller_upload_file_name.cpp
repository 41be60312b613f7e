#include "model/controller_upload_file_name.h"

#include "model/controller.h"

#include "archive/const_object_ptr.h"
#include "zelkor_core/io/file_system.h"

QString controllerUploadFileName(std::uint32_t controllerId, const QString& suffix, int dbId)
{
    QString name;
    if (controllerId != Archive::INVALID_OBJECT) {
        if (const auto controller = Archive::ConstObjectPtr<Controller>::find(controllerId, dbId))
            name = controller->serialNumber(0);
    }
    if (name.isEmpty())
        name = controllerDisplayName(controllerId, false, 6, nullptr, dbId);
    sanitiseFileName(name, QLatin1Char('_'));
    return QLatin1Char('.') + name + QStringLiteral(".upload.") + suffix;
}

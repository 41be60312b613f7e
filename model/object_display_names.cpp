#include "model/object_display_names.h"

#include "model/adjustment.h"
#include "model/composition.h"
#include "model/layout.h"

#include "archive/object_access.h"

#include <QCoreApplication>

namespace {

// Steps 3 to 5 of every member: the name or the default, then the numbered form.
QString namedOrDefault(const UserObjectId& userId, const QString& defaultText, bool prefixed,
                       bool* defaulted)
{
    const bool generated = userId.name().isEmpty();
    if (defaulted)
        *defaulted = generated;
    QString text = generated ? defaultText : userId.name();
    if (prefixed)
        text = QString::number(userId.number()) + QStringLiteral(": ") + text;
    return text;
}

QString wordAndNumber(const QString& word, std::uint32_t number)
{
    return word + QLatin1Char(' ') + QString::number(number);
}

} // namespace

QString layoutDisplayName(std::uint32_t layoutId, bool* defaulted)
{
    if (layoutId == Archive::INVALID_OBJECT)
        return QString();
    const auto layout = Archive::ConstObjectPtr<Layout>::find(layoutId);
    if (!layout)
        return QString();
    const UserObjectId& userId = layout->userId();
    return namedOrDefault(userId,
                          QCoreApplication::translate("QObject", "Layout %1").arg(userId.number()),
                          false, defaulted);
}

QString compositionDisplayName(std::uint32_t compositionId, bool prefixed, bool* defaulted,
                               int dbId)
{
    if (compositionId == Archive::INVALID_OBJECT)
        return QString();
    const auto composition = Archive::ConstObjectPtr<Composition>::find(compositionId, dbId);
    if (!composition)
        return QString();
    const UserObjectId& userId = composition->userId();
    return namedOrDefault(
        userId,
        wordAndNumber(QCoreApplication::translate("QObject", "Composition"), userId.number()),
        prefixed, defaulted);
}

QString adjustmentDisplayName(std::uint32_t adjustmentId, bool prefixed, bool* defaulted)
{
    if (adjustmentId == Archive::INVALID_OBJECT)
        return QString();
    const auto adjustment = Archive::ConstObjectPtr<Adjustment>::find(adjustmentId);
    if (!adjustment)
        return QString();
    return namedOrDefault(adjustment->userId,
                          wordAndNumber(QCoreApplication::translate("QObject", "Adjustment"),
                                        adjustment->userId.number()),
                          prefixed, defaulted);
}

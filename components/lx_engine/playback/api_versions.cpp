#include "components/lx_engine/playback/api_versions.h"

#include <QCoreApplication>

#include <tuple>
#include <vector>

namespace LxEngine {

namespace {

constexpr std::uint16_t latestScriptApiVersion = 12;

} // namespace

bool IoModuleApiVersionOrder::operator()(const SoftwareVersion& a, const SoftwareVersion& b) const
{
    return std::make_tuple(a.major, a.minor, a.patch, a.kind(), a.release & a.NumberMask) <
           std::make_tuple(b.major, b.minor, b.patch, b.kind(), b.release & b.NumberMask);
}

std::uint16_t currentScriptApiVersion()
{
    return latestScriptApiVersion;
}

QString scriptApiVersionName(std::uint16_t version)
{
    static const char* const sources[latestScriptApiVersion + 1] = {
        QT_TRANSLATE_NOOP("QObject", "Legacy"),       QT_TRANSLATE_NOOP("QObject", "1.0"),
        QT_TRANSLATE_NOOP("QObject", "2.0"),          QT_TRANSLATE_NOOP("QObject", "3.0"),
        QT_TRANSLATE_NOOP("QObject", "4.0"),          QT_TRANSLATE_NOOP("QObject", "5.0"),
        QT_TRANSLATE_NOOP("QObject", "6.0"),          QT_TRANSLATE_NOOP("QObject", "7.0"),
        QT_TRANSLATE_NOOP("QObject", "8.0"),          QT_TRANSLATE_NOOP("QObject", "9.0"),
        QT_TRANSLATE_NOOP("QObject", "10.0"),         QT_TRANSLATE_NOOP("QObject", "11.0"),
        QT_TRANSLATE_NOOP("QObject", "12.0 (latest)")};
    // Translated on first use, once the translators are installed.
    static const std::vector<QString> names = [] {
        std::vector<QString> made;
        for (const char* source : sources)
            made.push_back(QCoreApplication::translate("QObject", source));
        return made;
    }();
    return version < names.size() ? names[version] : QString();
}

const std::set<std::uint16_t>& scriptApiVersions()
{
    static const std::set<std::uint16_t> versions = [] {
        std::set<std::uint16_t> made;
        for (std::uint16_t v = 1; v <= latestScriptApiVersion; ++v)
            made.insert(v);
        return made;
    }();
    return versions;
}

const IoModuleApiVersions& supportedIoModuleApiVersions()
{
    static const IoModuleApiVersions versions = {{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {2, 2, 0},
                                                 {2, 2, 1}, {2, 3, 0}, {2, 4, 0}, {2, 5, 0},
                                                 {2, 6, 0}, {2, 7, 0}};
    return versions;
}

SoftwareVersion latestIoModuleApiVersion()
{
    const IoModuleApiVersions& versions = supportedIoModuleApiVersions();
    return versions.empty() ? SoftwareVersion() : *versions.rbegin();
}

bool isOlderThanLatestIoModuleApi(const SoftwareVersion& version)
{
    return IoModuleApiVersionOrder()(version, latestIoModuleApiVersion());
}

bool isSupportedIoModuleApiVersion(const SoftwareVersion& version)
{
    const IoModuleApiVersions& versions = supportedIoModuleApiVersions();
    const auto found = versions.find(version);
    return found != versions.end() && *found == version;
}

} // namespace LxEngine

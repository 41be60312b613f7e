// The touch themes the application knows: theme folders and theme archives found in the
// folders it is given, each with a "theme.json" description and a "theme.rcc" resource file.
// Themes are kept in load order and by uuid (the first theme loaded with a uuid stays); the
// lowest uuid is the fallback for stations whose theme is not installed. Archives are unpacked
// below the working folder's "themes/" and removed again with the library's contents. Every
// fault (unreadable description, refused status, bad archive) silently leaves the theme out,
// except a damaged "theme.rcc": that theme is left out and listed among the refused themes with
// what is wrong, for the theme list to show. A preview that names a file outside the theme's
// folder is dropped. Used on the main thread only.
#pragma once

#include "touch/base/theme_description.h"

#include <QString>
#include <QStringList>
#include <QUuid>

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

class QDir;
class QTemporaryDir;

namespace Touch {

class ThemeLibrary
{
public:
    // Limits of one theme archive; past them the archive is refused.
    static constexpr int maxArchiveEntries = 10000;
    static constexpr quint64 maxArchiveBytes = quint64(256) * 1024 * 1024;
    // A larger "theme.json" is not read.
    static constexpr qint64 maxDescriptionBytes = 1024 * 1024;

    // A theme whose description reads but whose resource file does not pass the check.
    struct RefusedTheme
    {
        QString name;
        QString folderPath;
        // What the theme list says about it.
        QString message;
    };

    explicit ThemeLibrary(bool betaThemesAllowed);
    ~ThemeLibrary();
    ThemeLibrary(const ThemeLibrary&) = delete;
    ThemeLibrary& operator=(const ThemeLibrary&) = delete;

    // Clears the library and prepares "<folder>/themes/" afresh for archives; the same folder
    // again changes nothing; an empty folder leaves archives unloadable.
    void setWorkingFolder(const QString& folder);
    QString workingFolder() const { return m_workingFolder; }
    void clear();
    void loadFromFolders(const QStringList& folders);

    int count() const;
    const ThemeDescription* at(int index) const;
    bool contains(const QUuid& uuid) const;
    const ThemeDescription* find(const QUuid& uuid) const;
    // The lowest uuid; null when the library is empty.
    QUuid defaultThemeId() const;
    QString skinName(const QUuid& theme, std::uint8_t skinId) const;
    ThemeFiles files(const QUuid& uuid) const;
    QString rccPath(const QUuid& uuid) const;
    static QString previewPath(const ThemeFiles& files);
    const std::vector<RefusedTheme>& refusedThemes() const { return m_refused; }
    // Whether a preview named in a description stays inside the theme's folder.
    static bool previewInsideFolder(const QString& folder, const QString& preview);

private:
    struct Themes;

    void scanFolder(const QString& folder);
    bool loadThemeFolder(const QString& folder);
    void loadThemeArchive(const QString& file);
    bool readDescription(const QDir& folder, ThemeDescription& description) const;
    bool statusAccepted(const QString& status) const;

    bool m_betaThemesAllowed;
    std::unique_ptr<Themes> m_themes;
    QString m_descriptionFileName;
    QString m_resourceFileName;
    QString m_workingFolder;
    std::unique_ptr<QDir> m_extractionFolder;
    std::list<std::unique_ptr<QTemporaryDir>> m_unpackedArchives;
    std::vector<RefusedTheme> m_refused;
};

} // namespace Touch

// Makes a folder the process's current folder while the object lives, and the previous one
// current again afterwards; for tests of what a relative path means to the program.
#pragma once

#include <QDir>
#include <QString>

class CurrentFolderScope
{
public:
    explicit CurrentFolderScope(const QString& folder)
        : m_saved(QDir::currentPath()), m_entered(QDir::setCurrent(folder))
    {
    }
    ~CurrentFolderScope() { QDir::setCurrent(m_saved); }
    CurrentFolderScope(const CurrentFolderScope&) = delete;
    CurrentFolderScope& operator=(const CurrentFolderScope&) = delete;

    bool entered() const { return m_entered; }

private:
    QString m_saved;
    bool m_entered;
};

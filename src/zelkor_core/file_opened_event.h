// Posted to the application object with the path of a project file to open once the event
// loop reaches it (a file handed over before start-up, a path from the command line).
#pragma once

#include <QEvent>
#include <QString>

class FileOpenedEvent : public QEvent
{
public:
    explicit FileOpenedEvent(const QString& path);
    ~FileOpenedEvent() override;

    const QString& path() const { return m_path; }
    // Registered with Qt on first use.
    static QEvent::Type eventType();

private:
    QString m_path;
};

// One notification of the user's inbox: the release notes of the running version, the newer
// software releases, or a message of the release feed. Announcements are made afresh by their
// sources on every run; the inbox remembers only their read state, by key, in the settings.
#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QUuid>

#include <cstdint>

class Announcement
{
public:
    enum Priority : std::int32_t { Normal = 0, High = 1 };

    // The identity of an announcement across runs: its kind and the digest of its content.
    struct Key
    {
        QUuid typeId;
        QByteArray contentId;

        bool operator==(const Key& other) const
        {
            return typeId == other.typeId && contentId == other.contentId;
        }
        bool operator!=(const Key& other) const { return !(*this == other); }
        // The braced lower-case identifier, "/", and the content id in 40 hex digits: the
        // settings group of the announcement.
        QString toString() const;
    };

    virtual ~Announcement() = default;

    // The fixed identifier of the kind.
    virtual const QUuid& typeId() const = 0;
    // The 20-byte SHA-1 digest of the announcement's content.
    virtual const QByteArray& contentId() const = 0;
    virtual QString title() const = 0;
    virtual QString subtitle() const = 0;
    // Seconds after which a read announcement is unread again; 0 or less: never.
    virtual std::int64_t snoozeInterval() const = 0;
    virtual Priority priority() const = 0;
    virtual bool isSticky() const = 0;

    Key key() const { return {typeId(), contentId()}; }
};

Q_DECLARE_METATYPE(Announcement::Priority)
Q_DECLARE_METATYPE(Announcement::Key)

#include "appengine/announcement_database.h"

#include "appengine/announcement_model.h"
#include "appengine/helper_hooks.h"
#include "appengine/style_hooks.h"
#include "appengine/theme_icon_hook.h"

#include <QAction>
#include <QSettings>

namespace {

// The stored state when it is a read or unread mark; anything else (a text, a number out of
// range) counts as unread.
std::uint32_t storedState(const QVariant& value)
{
    bool ok = false;
    const uint state = value.toUInt(&ok);
    return ok && state == AnnouncementDatabase::Read ? AnnouncementDatabase::Read
                                                     : AnnouncementDatabase::Unread;
}

} // namespace

AnnouncementDatabase::AnnouncementDatabase(QObject* parent)
    : QObject(parent), m_groupPrefix(QStringLiteral("Announcements/")),
      m_snoozeUntilKey(QStringLiteral("SnoozeUntil")), m_stateKey(QStringLiteral("State")),
      m_timestampKey(QStringLiteral("Timestamp"))
{
    m_action = new QAction(this);
    m_action->setVisible(false);
    connect(m_action, &QAction::triggered, this, [] { HelperHooks::runAnnouncementHelper(); });
    updateIcon();
    m_model = new AnnouncementModel(*this);
    const auto dropSummary = [this] { m_summary.reset(); };
    connect(m_model, &QAbstractItemModel::modelReset, this, dropSummary);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, dropSummary);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, dropSummary);
    connect(m_model, &QAbstractItemModel::dataChanged, this, dropSummary);
}

AnnouncementDatabase::~AnnouncementDatabase() = default;

QString AnnouncementDatabase::groupOf(const Announcement::Key& key) const
{
    return m_groupPrefix + key.toString();
}

void AnnouncementDatabase::add(std::unique_ptr<Announcement> announcement)
{
    if (!announcement)
        return;
    Entry entry;
    QSettings settings;
    settings.beginGroup(groupOf(announcement->key()));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDateTime stored = settings.value(m_timestampKey).toDateTime();
    if (!stored.isValid()) {
        settings.setValue(m_timestampKey, now);
        settings.setValue(m_stateKey, Unread);
        entry.timestamp = now;
    } else {
        // A first-seen time in the future (a clock set back, an edited store) becomes now.
        entry.timestamp = stored.toUTC();
        if (entry.timestamp > now) {
            entry.timestamp = now;
            settings.setValue(m_timestampKey, now);
        }
        entry.state = storedState(settings.value(m_stateKey, Unread));
        const QDateTime snoozeUntil = settings.value(m_snoozeUntilKey).toDateTime();
        if (snoozeUntil.isValid() && now >= snoozeUntil) {
            settings.remove(m_snoozeUntilKey);
            entry.state = Unread;
            settings.setValue(m_stateKey, Unread);
        }
    }
    settings.endGroup();
    entry.announcement = std::move(announcement);
    m_model->beginAppendRow();
    m_entries.push_back(std::move(entry));
    m_model->endAppendRow();
    updateAction();
}

const AnnouncementDatabase::Entry* AnnouncementDatabase::find(const Announcement::Key& key) const
{
    for (const Entry& entry : m_entries) {
        if (entry.announcement->key() == key)
            return &entry;
    }
    return nullptr;
}

Announcement* AnnouncementDatabase::announcement(const Announcement::Key& key) const
{
    const Entry* entry = find(key);
    return entry ? entry->announcement.get() : nullptr;
}

const AnnouncementDatabase::Entry* AnnouncementDatabase::entryAt(int row) const
{
    return row >= 0 && row < count() ? &m_entries[std::size_t(row)] : nullptr;
}

Announcement* AnnouncementDatabase::at(int row) const
{
    const Entry* entry = entryAt(row);
    return entry ? entry->announcement.get() : nullptr;
}

bool AnnouncementDatabase::isRead(const Announcement::Key& key) const
{
    const Entry* entry = find(key);
    return entry && entry->state == Read;
}

QDateTime AnnouncementDatabase::timestamp(const Announcement::Key& key) const
{
    const Entry* entry = find(key);
    return entry ? entry->timestamp : QDateTime();
}

void AnnouncementDatabase::markRead(const Announcement::Key& key)
{
    const Entry* found = find(key);
    if (!found || found->state == Read)
        return;
    Entry& entry = m_entries[std::size_t(found - m_entries.data())];
    entry.state = Read;
    QSettings settings;
    settings.beginGroup(groupOf(key));
    settings.setValue(m_stateKey, Read);
    const std::int64_t snooze = entry.announcement->snoozeInterval();
    if (snooze > 0)
        settings.setValue(m_snoozeUntilKey, QDateTime::currentDateTimeUtc().addSecs(snooze));
    settings.endGroup();
    m_model->readStateChanged(int(found - m_entries.data()));
    updateAction();
}

AnnouncementDatabase::Summary AnnouncementDatabase::summary() const
{
    if (!m_summary)
        m_summary = buildSummary();
    return *m_summary;
}

AnnouncementDatabase::Summary AnnouncementDatabase::buildSummary() const
{
    Summary result;
    int unread = 0;
    for (const Entry& entry : m_entries)
        unread += entry.state == Unread ? 1 : 0;
    const auto describe = [](const Announcement& announcement) {
        QString text = announcement.title();
        const QString subtitle = announcement.subtitle();
        if (!subtitle.isEmpty())
            text += QLatin1Char('\n') + subtitle;
        return text;
    };
    const QString paragraph = QStringLiteral("\n\n");
    for (const Entry& entry : m_entries) {
        if (entry.state == Unread && entry.announcement->priority() == Announcement::High) {
            result.text = describe(*entry.announcement);
            if (unread > 1)
                result.text += paragraph + tr("%n more unread notification(s)", "", unread - 1);
            result.priority = Announcement::High;
            return result;
        }
    }
    for (const Entry& entry : m_entries) {
        if (!entry.announcement->isSticky())
            continue;
        result.text = describe(*entry.announcement);
        if (entry.state == Unread && unread >= 2)
            result.text += paragraph + tr("%n more unread notification(s)", "", unread - 1);
        else if (entry.state == Read && unread >= 1)
            result.text += paragraph + tr("%n unread notification(s)", "", unread);
        result.priority = entry.announcement->priority();
        return result;
    }
    if (unread > 0)
        result.text = tr("%n unread notification(s)", "", unread);
    return result;
}

void AnnouncementDatabase::retranslate()
{
    StyleHooks::setActionText(m_action, tr("Notifications"), QString());
    m_summary.reset();
}

void AnnouncementDatabase::updateIcon()
{
    bool anyUnread = false;
    for (const Entry& entry : m_entries)
        anyUnread = anyUnread || entry.state == Unread;
    m_action->setIcon(ThemeIconHook::icon(anyUnread ? QStringLiteral("notifications_new")
                                                    : QStringLiteral("notifications")));
}

void AnnouncementDatabase::updateAction()
{
    updateIcon();
    m_action->setVisible(!m_entries.empty());
}

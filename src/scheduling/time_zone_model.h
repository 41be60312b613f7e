// The built-in time-zone list ("timeoffsets.txt") of a resource folder: one row per distinct
// (UTC offset, rule name), in file order, shown as "(UTC+05:45) Kathmandu". Read once at
// construction; read-only afterwards. The engine holds one over ":/geo" (member 66) for the
// time-zone box of the location page.
#pragma once

#include "scheduling/time_zone_key.h"

#include <QAbstractListModel>
#include <QString>

#include <boost/multi_index/composite_key.hpp>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index/random_access_index.hpp>
#include <boost/multi_index_container.hpp>

#include <cstdint>

class TimeZoneModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        OffsetRole = Qt::UserRole + 1,
        DstRuleNameRole,
    };

    explicit TimeZoneModel(const QString& folder, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The row whose offset and rule name (exact, case-sensitive) equal the key's; invalid when
    // there is none.
    QModelIndex indexOf(const TimeZoneKey& key) const;

    // "(UTC-03:30) " or, for offset 0, "(UTC) ", then the region text.
    static QString displayText(std::int32_t offset, const QString& region);

private:
    struct Zone
    {
        std::int32_t offset = 0;
        QString ruleName;
        QString text;
    };
    struct ByKey
    {
    };
    // Rows in insertion order, and a unique index on (offset, rule name).
    using Zones = boost::multi_index_container<
        Zone, boost::multi_index::indexed_by<
                  boost::multi_index::random_access<>,
                  boost::multi_index::ordered_unique<
                      boost::multi_index::tag<ByKey>,
                      boost::multi_index::composite_key<
                          Zone, boost::multi_index::member<Zone, std::int32_t, &Zone::offset>,
                          boost::multi_index::member<Zone, QString, &Zone::ruleName>>>>>;

    Zones m_zones;
};

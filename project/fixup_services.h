// The services outside the project documents that the project fix-ups call: the KiNET
// power-supply type list, the schedule builder and sun calculator, the mask builder of image
// adjustments, the operating system's random device, the warning about fixture types that
// changed and the report of older data left out. The application implements it over the real
// services; tests hand in doubles.
#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QUuid>

#include <cstdint>
#include <optional>

class AppUserInterface;
class OutputMask;

namespace Scheduling {
struct AstroTime;
}

class FixupServices
{
    Q_DECLARE_TR_FUNCTIONS(FixupServices)

public:
    // The warning of warnUnsupportedFixtureTypes goes to the user interface when one is given.
    explicit FixupServices(AppUserInterface* userInterface = nullptr);
    virtual ~FixupServices();

    // The display name of the KiNET power-supply type whose name matches the key (compared
    // lower-cased with every character outside a-z and 0-9 removed); none when the list has no
    // such type.
    virtual std::optional<QString> kinetPowerSupplyModel(const QString& modelKey) const = 0;

    // Creates, updates or removes the scheduled events of the tag set.
    virtual void buildTagSet(std::uint32_t tagSetId, int dbId) = 0;
    // Places the sun calculator at the location of the project.
    virtual void setLocationFromProject(int dbId) = 0;
    // The time of the astronomical event on the date, not earlier than notBefore, at the
    // location set last.
    virtual QDateTime resolveAstroTime(const Scheduling::AstroTime& time, const QDate& date,
                                       const QTime& notBefore) = 0;

    // Makes the mask an image mask (kind 1) of the two values, without name or offsets, its
    // grey image re-created at the size unless it already has that size, and filled with 255.
    virtual void buildAdjustmentMask(OutputMask& mask, const QSize& size, std::int32_t valueA,
                                     std::int32_t valueB) = 0;

    // The device-type code of the remote device that carries a station model of the station
    // catalogue (111 to 113 for touch stations); 255 for a model it does not know.
    virtual std::uint8_t stationModelCodeFromId(const QUuid& modelId) const = 0;

    // A fresh 32-bit value from the operating system's random device.
    virtual std::uint32_t randomWord() = 0;

    // Tells the user, and waits, that the project holds fixture types that changed during beta
    // testing: a critical box with a single OK button over the active window.
    virtual void warnUnsupportedFixtureTypes();

    static QString unsupportedFixtureTypesTitle();
    static QString unsupportedFixtureTypesText();

    // Tells the user which data of an older project this version has no place for and left out
    // of the opened project, one line per item: a warning with a single OK button.
    virtual void reportDroppedLegacyData(const QStringList& items);

    static QString droppedLegacyDataTitle();
    static QString droppedLegacyDataText();

private:
    AppUserInterface* m_userInterface;
};

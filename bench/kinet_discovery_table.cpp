// The discovered KiNET table's main-thread work while a large site answers (no network): the
// events a discovery worker posts for 10,000 supplies (one answer each, of the built-in library's
// types and some unknown ones) followed by 40,000 port and device reports (port lists, device
// values and sums, 48-bit device reports; some on a port beyond the library's count, so that the
// table grows a column), applied as the main thread handles them. Goal: under 500 ms in all, no
// single event over 16 ms, so that the table of a large site fills while the pages stay
// responsive. The posting is the worker's and is not timed; a discovery's own 15 s per interface
// is by design and not measured either.
// The iteration time is the handling of all 50,000 events; the counters give the supplies' and
// the reports' shares and the longest single event.
#include "network/discovered_kinet_power_supplies.h"
#include "network/kinet_discovery_event.h"

#include "fixture_library/kinet_power_supply_library.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

namespace {

using Report = KiNETAPI::DiscoveryReport;

constexpr int benchSupplies = 10000;
constexpr int reportsPerSupply = 4;

// Product codes of the built-in list, and one it does not know.
constexpr std::uint16_t benchCodes[] = {0x2000, 0x3100, 0x4E00, 0x6200, 0x6300,
                                        0x3900, 0x3903, 0x6400, 0x7777};

std::uint32_t benchAddress(int supply)
{
    return 0x0A000000u + std::uint32_t(supply) + 1; // 10.0.0.1 onwards
}

std::vector<Report> benchReports()
{
    std::vector<Report> reports;
    reports.reserve(std::size_t(benchSupplies) * (1 + reportsPerSupply));
    for (int i = 0; i < benchSupplies; ++i) {
        Report report;
        report.kind = Report::SupplyFound;
        report.address = benchAddress(i);
        report.number = 0x0102;
        report.value64 = std::uint64_t(benchCodes[std::size_t(i) % std::size(benchCodes)]) << 16 |
                         std::uint64_t(i & 0xFFFF);
        report.mac = {0x00,           0x0a, 0xc5, std::uint8_t(i >> 16), std::uint8_t(i >> 8),
                      std::uint8_t(i)};
        report.text1 = "M:Maker " + QByteArray::number(i % 7) + " D:Supply kind " +
                       QByteArray::number(i % 13) + " #:" + QByteArray::number(i) + " R:2";
        report.text2 = "Supply " + QByteArray::number(i);
        reports.push_back(report);
    }
    // The reports come round the supplies in turn, as their answers arrive.
    for (int round = 0; round < reportsPerSupply; ++round) {
        for (int i = 0; i < benchSupplies; ++i) {
            Report report;
            report.address = benchAddress(i);
            switch (round) {
            case 0:
                report.kind = Report::PortTable;
                for (int port = 1; port <= 1 + i % 4; ++port)
                    report.ports.emplace(std::uint8_t(port), std::uint8_t(0));
                break;
            case 1:
                report.kind = Report::PortValue32;
                report.number = 1;
                report.value32 = 1;
                break;
            case 2:
                report.kind = Report::PortSum32;
                report.number = 2;
                report.value32 = std::uint32_t(i % 50);
                break;
            default:
                report.kind = Report::PortValue48;
                // Every hundredth supply reports devices on port 6, past every listed port.
                report.number = 0x00010000 | (i % 100 == 0 ? 6 : 1 + i % 3);
                break;
            }
            reports.push_back(report);
        }
    }
    return reports;
}

// The table with its event handling timed, one event at a time.
class TimedKinetTable : public DiscoveredKinetPowerSupplies
{
public:
    using DiscoveredKinetPowerSupplies::DiscoveredKinetPowerSupplies;

    std::int64_t supplyNanoseconds = 0;
    std::int64_t reportNanoseconds = 0;
    std::int64_t longestNanoseconds = 0;

protected:
    bool event(QEvent* event) override
    {
        const bool supply =
            event->type() == KinetDiscoveryEvent::eventType() &&
            static_cast<KinetDiscoveryEvent*>(event)->record().kind == Report::SupplyFound;
        m_timer.start();
        const bool handled = DiscoveredKinetPowerSupplies::event(event);
        const std::int64_t spent = m_timer.nsecsElapsed();
        (supply ? supplyNanoseconds : reportNanoseconds) += spent;
        longestNanoseconds = std::max(longestNanoseconds, spent);
        return handled;
    }

private:
    QElapsedTimer m_timer;
};

void kinetDiscoveryTableFill(benchmark::State& state)
{
    KinetPowerSupplyLibrary library(QStringLiteral(":/kinet/power_supplies.txt"));
    const std::vector<Report> reports = benchReports();
    double supplies = 0;
    double portReports = 0;
    double longest = 0;
    int rows = 0;
    int columns = 0;
    for (auto _ : state) {
        TimedKinetTable table(library);
        for (const Report& report : reports)
            QCoreApplication::postEvent(&table,
                                        new KinetDiscoveryEvent(report, table.currentRun()));
        QElapsedTimer timer;
        timer.start();
        QCoreApplication::sendPostedEvents(&table, KinetDiscoveryEvent::eventType());
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        supplies += double(table.supplyNanoseconds) / 1e6;
        portReports += double(table.reportNanoseconds) / 1e6;
        longest = std::max(longest, double(table.longestNanoseconds) / 1e6);
        rows = table.rowCount();
        columns = table.columnCount();
    }
    const double runs = double(state.iterations());
    state.counters["supplies_ms"] = supplies / runs;
    state.counters["reports_ms"] = portReports / runs;
    state.counters["longest_event_ms"] = longest;
    state.counters["rows"] = rows;
    state.counters["columns"] = columns;
    if (rows != benchSupplies)
        state.SkipWithError("not every supply became a row");
}
BENCHMARK(kinetDiscoveryTableFill)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) {
                            return *std::min_element(v.begin(), v.end());
                        })
    ->ComputeStatistics("max", [](const std::vector<double>& v) {
        return *std::max_element(v.begin(), v.end());
    });

} // namespace

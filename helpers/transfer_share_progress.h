// The share of a transfer on a progress handler: the bar and the detail "%1% complete" read
// one whole percent at every report. The node reports in its own units (KiB, half-KiB, bytes
// scaled down by the remote site), and the handler takes no position at a stage's end nor back
// at 0, so the share runs in a stage of 100 steps that is ended for a whole bar and opened afresh
// for an empty one. The upload and firmware progress pages share it.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

class ProgressHandler;

class TransferShareProgress
{
    Q_DECLARE_TR_FUNCTIONS(TransferShareProgress)

public:
    // The steps of the share's stage: one a percent.
    static constexpr quint64 steps = 100;

    // The whole percent of the total that progress is, within 0 to 100; 0 for a total of 0.
    static int percent(qint64 progress, qint64 total);
    // "%1% complete" with the share's percent.
    static QString text(qint64 progress, qint64 total);

    // Opens the share's stage on the handler, the bar and the detail at 0%. An empty bar reads
    // the same whatever the stage's count, so a caller may open it with its own (the blocks of
    // a file); the first share shown moves the stage to percent steps.
    void begin(ProgressHandler& handler, quint64 stageSteps = steps);
    // The bar and the detail show the report's share of the total; nothing outside a share.
    void report(qint64 progress, qint64 total);
    // Closes the share's stage when it is open and forgets the handler.
    void end();

private:
    ProgressHandler* m_handler = nullptr;
    bool m_stageOpen = false;
    // The open stage's count, and the percent its bar shows.
    quint64 m_stageSteps = 0;
    int m_shown = 0;
};

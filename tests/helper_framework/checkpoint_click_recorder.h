// Records the pages a checkpoint strip reports as clicked. A string-based connection, since the
// page type stays incomplete in these tests.
#pragma once

#include "widgets/util/helper/helper_checkpoint_widget.h"

#include <QObject>

#include <vector>

class CheckpointClickRecorder : public QObject
{
    Q_OBJECT

public:
    explicit CheckpointClickRecorder(HelperCheckpointWidget* widget)
    {
        connect(widget, SIGNAL(checkpointClicked(HelperPageHandle)), this,
                SLOT(record(HelperPageHandle)));
    }

    std::vector<HelperPageHandle> pages;

public slots:
    void record(HelperPageHandle page) { pages.push_back(page); }
};

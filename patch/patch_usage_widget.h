// The patch page's line on how many channels the project's controller has patched: "Used 300
// of 1024 channels (29%)", or only the used count when the controller sets no limit. Follows
// the engine's patch usage.
#pragma once

#include "zelkor_widgets/translatable_widget.h"

#include <QCoreApplication>
#include <QLabel>

class PatchUsage;
class TovikAppEngine;

class PatchUsageWidget : public TranslatableWidget<QLabel, Ui::NoForm>
{
    Q_DECLARE_TR_FUNCTIONS(PatchUsageWidget)

public:
    explicit PatchUsageWidget(TovikAppEngine& engine, QWidget* parent = nullptr);

    void retranslate() override;

private:
    PatchUsage* m_usage = nullptr;
};

// The page the properties panel shows while nothing in the current context is selected: the
// text "Nothing is selected", centred and drawn in the disabled text colour.
#pragma once

#include "zelkor_widgets/translatable_widget.h"

#include <QCoreApplication>
#include <QLabel>

class NoSelectionLabel : public TranslatableWidget<QLabel, Ui::NoForm>
{
    Q_DECLARE_TR_FUNCTIONS(NoSelectionLabel)
public:
    explicit NoSelectionLabel(QWidget* parent = nullptr);

    void retranslate() override;
};

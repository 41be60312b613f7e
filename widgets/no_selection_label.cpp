#include "widgets/no_selection_label.h"

NoSelectionLabel::NoSelectionLabel(QWidget* parent) : TranslatableWidget<QLabel, Ui::NoForm>(parent)
{
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    // Disabled, so that the text takes the palette's disabled colour.
    setEnabled(false);
}

void NoSelectionLabel::retranslate()
{
    setText(tr("Nothing is selected"));
}

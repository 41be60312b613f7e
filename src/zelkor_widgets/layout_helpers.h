// Free functions for building layouts of forms and panels and for the size a layout really gives
// a widget.
#pragma once

#include <QSize>

#include <vector>

class QGridLayout;
class QLayout;
class QWidget;

// Takes every item out; nested layouts are emptied the same way, widgets hidden, un-parented
// and deleted later.
void clearLayout(QLayout* layout);
// Labels in column 0 are right-aligned and vertically centred.
void alignFormLabels(QGridLayout* grid);
// Non-expanding fields in column 1 are left-aligned and vertically centred; column 1 stretches.
void alignFormFields(QGridLayout* grid);
// An expanding empty spacer in a new last row, so the rows above keep their heights.
void addBottomSpacer(QGridLayout* grid);
// Gives column 0 of every grid the same minimum width (at least minimumWidth) and returns it.
int equalizeLabelColumns(std::vector<QGridLayout*>& grids, int minimumWidth);
void setWidgetMargins(QWidget* widget, int margin);
void setLayoutMargins(QLayout* layout, int margin);
void clearLayoutMargins(QLayout* layout);
void setRetainSizeWhenHidden(QWidget* widget);
// The smallest size a layout would give the widget.
QSize effectiveMinimumSize(const QWidget* widget);
// The largest size a layout would give the widget.
QSize effectiveMaximumSize(const QWidget* widget);

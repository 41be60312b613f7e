// A sheet of lists and layouts: a grouping list with headed runs, an object subset editor with
// members and candidates, and buttons placed by a flow layout.
#pragma once

class QWidget;

QWidget* createListSheet();

// A sheet of lists: a grouping list with headed runs and an object subset editor with members
// and candidates.
#pragma once

class QWidget;

QWidget* createListSheet();

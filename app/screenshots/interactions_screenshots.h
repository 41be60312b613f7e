// The interactions helper's pages in a bare helper, over two interactions added to the new
// project (one through a transform, one whose input and output cannot be joined): the list
// (interactions-list.png) and the summary of each (interaction-summary.png,
// interaction-summary-error.png); the threshold, scene lookup and scene advance transform
// widgets (transform-widgets.png).
#pragma once

class QString;
class TovikApp;

bool writeInteractionsImages(TovikApp& app, const QString& folder);

// The online fixture library tree over an index written for the picture: two manufacturers, one
// model in three modes, one of them checked so that its group and manufacturer read partial
// (online-fixture-tree.png).
#pragma once

class QString;
class TovikApp;

bool writeOnlineFixtureTreeImage(TovikApp& app, const QString& folder);

// The node-protocol endpoint of the node controller: the group its datagrams go to and come
// from, and the binding of a node-protocol socket to the first free port of 38008 to 38047.
#pragma once

#include <QHostAddress>

class QUdpSocket;

// 239.192.38.8.
QHostAddress nodeGroupAddress();
// Binds the socket to the address on 38008 without address sharing, else on the first of 38009
// to 38047 that binds; false when none does.
bool bindNodePort(QUdpSocket& socket, const QHostAddress& address);

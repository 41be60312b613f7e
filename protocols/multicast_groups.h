// Multicast membership of the toolkit's UDP sockets (the scripted UDP sockets and controller
// discovery): an IPv4 group is joined or left through the system option on the socket's
// descriptor with the interface's first IPv4 address, because the toolkit's own join picks the
// interface by index; other groups go to the toolkit socket. While the network scope confines
// the program, groups are joined only on loopback interfaces.
#pragma once

class QHostAddress;
class QNetworkInterface;
class QUdpSocket;

// False when the interface is not valid or has no IPv4 address; otherwise whether the system
// accepted the membership.
bool joinMulticastGroup(QUdpSocket& socket, const QHostAddress& group,
                        const QNetworkInterface& networkInterface);
bool leaveMulticastGroup(QUdpSocket& socket, const QHostAddress& group,
                         const QNetworkInterface& networkInterface);

// What the kernel holds in the send queues of this machine's sockets, as its own tables of TCP sockets say.
#pragma once

#include <cstddef>

namespace saltmere {

// Of the sockets whose own end is this port of 127.0.0.1, listening ones aside: those of a server there.
size_t QueuedToSend(int loopbackPort);
// The connects that the kernel has finished and that wait for their accept, on the listening sockets of this
// port on any of this machine's addresses.
size_t WaitingForAccept(int port);
// The same, of the listening socket on that port among this process's own descriptors, as the socket itself
// tells it: it takes no descriptor, for a process that has none left.
size_t WaitingForOwnAccept(int port);

}  // namespace saltmere

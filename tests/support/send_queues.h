// What the kernel holds in the send queues of this machine's sockets, as its own tables of TCP sockets say.
#pragma once

#include <cstddef>

namespace saltmere {

// Of the sockets whose own end is this port of 127.0.0.1, listening ones aside: those of a server there.
size_t QueuedToSend(int loopbackPort);
// The connects that the kernel has finished and that wait for their accept, on the listening sockets of this
// port on any of this machine's addresses.
size_t WaitingForAccept(int port);

}  // namespace saltmere

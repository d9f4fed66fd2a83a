// Waiting in real time, for tests that talk to sockets and other programs.
#pragma once

#include <functional>

namespace saltmere {

// Asks about once a millisecond until the answer is yes; false when the time is up first.
bool WaitUntil(const std::function<bool()>& done, double seconds = 20);
// The same, with a step before each question, such as a frame of a server and its clients.
bool StepUntil(const std::function<void()>& step, const std::function<bool()>& done, double seconds = 20);

}  // namespace saltmere

#pragma once
// Shared by the crypto sources only: OpenSSL reports failures through a per-thread queue.

#include <string>

namespace device {

// OpenSSL's queued errors as one line, leaving the queue empty for the next call.
std::string TakeOpenSslErrors();

}  // namespace device

// What listening needs from each system.
#pragma once

#include "remote/Http.h"

#include <boost/asio/ip/tcp.hpp>

namespace remote {

// The port can be had again at once after the board let it go (Unix keeps
// it for a while otherwise); Windows needs nothing, and there the option
// would let two programs share the port.
void allowQuickRebind(boost::asio::ip::tcp::acceptor& acceptor);

}  // namespace remote

/*
 * Leaves the acceptor's options as they are.
 */
#include "remote/Listen.h"

namespace remote {

void allowQuickRebind(boost::asio::ip::tcp::acceptor&) {}

}  // namespace remote

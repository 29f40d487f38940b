/*
 * Sets SO_REUSEADDR, which matters only before bind; a failure is dropped, not thrown.
 */
#include "remote/Listen.h"

namespace remote {

void allowQuickRebind(boost::asio::ip::tcp::acceptor& acceptor) {
    boost::system::error_code ignored;
    acceptor.set_option(boost::asio::socket_base::reuse_address(true), ignored);
}

}  // namespace remote

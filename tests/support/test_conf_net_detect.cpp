/*
 * Sets up loopback ports that accept, refuse or stall a TCP connection. The constructor opens the
 * sockets, fills the stalling port's queue and then starts a thread that accepts, counts and
 * closes connections on the answering port. The destructor stops that thread before it closes the
 * descriptors.
 */
#include "test_conf_net_detect.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace confctrl_test {

namespace {

// Port 0 in the zeroed address lets the system choose, and getsockname reads back its choice. A
// negative backlog skips listen and leaves the port just bound; a failure gives -1 and port 0.
int Listener(int backlog, uint16_t *port)
{
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(a);
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof(a)) != 0 ||
        (backlog >= 0 && listen(fd, backlog) != 0) ||
        getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len) != 0) {
        if (fd >= 0) {
            close(fd);
        }
        *port = 0;
        return -1;
    }
    *port = ntohs(a.sin_port);
    return fd;
}

}  // namespace

LoopbackPorts::LoopbackPorts()
{
    answerFd_ = Listener(16, &answering_);
    // A port bound and closed again: nothing listens there.
    int gone = Listener(-1, &refusing_);
    if (gone >= 0) {
        close(gone);
    }
    stallFd_ = Listener(0, &stalling_);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(stalling_);
    for (int i = 0; i < 3; ++i) {
        // Non-blocking, because a blocking connect would hang the constructor once the queue is
        // full.
        int c = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        (void)connect(c, reinterpret_cast<sockaddr *>(&a), sizeof(a));
        fillers_.push_back(c);
    }
    usleep(50 * 1000);  // the fillers take the queue before any test connects
    acceptor_ = std::thread([this] {
        while (!stop_.load()) {
            pollfd p{answerFd_, POLLIN, 0};
            if (poll(&p, 1, 20) > 0) {
                int c = accept(answerFd_, nullptr, nullptr);
                if (c >= 0) {
                    accepted_.fetch_add(1);
                    close(c);
                }
            }
        }
    });
}

LoopbackPorts::~LoopbackPorts()
{
    stop_.store(true);
    if (acceptor_.joinable()) {
        // The thread polls answerFd_, so it has to end before that is closed; it sees stop_ after
        // a poll of at most 20 ms.
        acceptor_.join();
    }
    for (int fd : fillers_) {
        close(fd);
    }
    if (answerFd_ >= 0) {
        close(answerFd_);
    }
    if (stallFd_ >= 0) {
        close(stallFd_);
    }
}

}  // namespace confctrl_test

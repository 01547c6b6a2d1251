// Loopback ports for the detection tests: one that accepts, one that
// refuses (nothing listens) and one that stalls (its accept queue is full,
// so a new connection is never answered). Each lives as long as the object.
#ifndef CONFCTRL_TEST_CONF_NET_DETECT_H
#define CONFCTRL_TEST_CONF_NET_DETECT_H

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace confctrl_test {

class LoopbackPorts {
public:
    LoopbackPorts();
    ~LoopbackPorts();
    LoopbackPorts(const LoopbackPorts &) = delete;
    LoopbackPorts &operator=(const LoopbackPorts &) = delete;

    uint16_t Answering() const { return answering_; }
    uint16_t Refusing() const { return refusing_; }
    uint16_t Stalling() const { return stalling_; }
    // Connections the answering port accepted.
    uint32_t Accepted() const { return accepted_.load(); }

private:
    int answerFd_ = -1;
    int stallFd_ = -1;
    std::vector<int> fillers_;
    uint16_t answering_ = 0;
    uint16_t refusing_ = 0;
    uint16_t stalling_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<uint32_t> accepted_{0};
    std::thread acceptor_;
};

}  // namespace confctrl_test

#endif

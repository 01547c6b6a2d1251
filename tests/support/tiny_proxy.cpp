// Runs Debian's tinyproxy in the foreground on a loopback port, with a
// generated configuration in a private temp dir.
#include "test_conf_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

extern char **environ;

namespace confctrl_test {
namespace {

constexpr const char *kTinyproxy = "/usr/bin/tinyproxy";

sockaddr_in Loopback(uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// A port that was free a moment ago; tinyproxy may still lose it to another
// process, so Start() retries.
uint16_t FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 0;
    sockaddr_in a = Loopback(0);
    socklen_t len = sizeof a;
    uint16_t port = 0;
    if (bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    close(fd);
    return port;
}

bool Listens(uint16_t port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_in a = Loopback(port);
    const bool ok = connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0;
    close(fd);
    return ok;
}

// Values go into a line-based file: refuse what would break out of a line or
// split into more words.
bool SafeConfigWord(const std::string &s) {
    if (s.empty()) return false;
    for (unsigned char c : s)
        if (c <= ' ' || c == 0x7f || c == '"' || c == '#') return false;
    return true;
}

}  // namespace

TinyProxy::TinyProxy(std::string user, std::string password) : user_(std::move(user)), password_(std::move(password)) {}

TinyProxy::~TinyProxy() {
    Stop();
    if (!dir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
}

uint16_t TinyProxy::Port() const { return port_; }

bool TinyProxy::Start() {
    if (pid_ > 0) return true;
    if (access(kTinyproxy, X_OK) != 0) return false;
    if (!SafeConfigWord(user_) || !SafeConfigWord(password_)) return false;
    if (dir_.empty()) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "confctrl-proxy-XXXXXX").string();
        if (mkdtemp(tmpl.data()) == nullptr) return false;
        dir_ = tmpl;
    }
    const std::string conf = dir_ + "/tinyproxy.conf";
    const std::string log = dir_ + "/tinyproxy.log";

    for (int attempt = 0; attempt < 5; ++attempt) {
        const uint16_t port = FreePort();
        if (port == 0) continue;
        {
            // No ConnectPort line: CONNECT may reach any port, the test
            // server's ephemeral one included.
            std::ofstream out(conf, std::ios::trunc);
            out << "Port " << port << "\n"
                << "Listen 127.0.0.1\n"
                << "Timeout 30\n"
                << "MaxClients 64\n"
                << "LogLevel Info\n"
                << "Allow 127.0.0.1\n"
                << "BasicAuth " << user_ << " " << password_ << "\n"
                << "DisableViaHeader Yes\n";
            if (!out) return false;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        std::string bin = kTinyproxy, fg = "-d", c = "-c", confArg = conf;
        char *argv[] = {bin.data(), fg.data(), c.data(), confArg.data(), nullptr};
        pid_t pid = -1;
        const int rc = posix_spawn(&pid, kTinyproxy, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) return false;
        pid_ = pid;
        port_ = port;

        // Up to five seconds for it to listen; give up early if it exited
        // (most likely the port was taken meanwhile).
        for (int i = 0; i < 500; ++i) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid_ = -1;
                break;
            }
            if (Listens(port)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        Stop();
    }
    port_ = 0;
    return false;
}

void TinyProxy::Stop() {
    if (pid_ <= 0) return;
    const pid_t pid = pid_;
    pid_ = -1;
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
}

}  // namespace confctrl_test

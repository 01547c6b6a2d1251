// Runs a program against the test conference server command, as a newcomer
// would: starts the server, reads where it listens and where its CA is from
// its first lines, runs the program with @HOST@, @PORT@ and @CA@ in its
// arguments replaced, then stops the server. Passes when the program and the
// server both exit 0 (under the sanitizers a leak makes the program fail).
// Usage: run_example SERVER PROGRAM [ARG...]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

pid_t Spawn(std::vector<std::string> args, int stdoutFd)
{
    pid_t pid = fork();
    if (pid == 0) {
        if (stdoutFd >= 0) {
            dup2(stdoutFd, STDOUT_FILENO);
        }
        std::vector<char *> argv;
        for (auto &a : args) {
            argv.push_back(&a[0]);
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        std::perror("execv");
        _exit(127);
    }
    return pid;
}

int Wait(pid_t pid)
{
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string Replace(std::string text, const std::string &from, const std::string &to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SERVER PROGRAM [ARG...]\n", argv[0]);
        return 2;
    }
    int out[2];
    if (pipe(out) != 0) {
        return 2;
    }
    pid_t server = Spawn({argv[1]}, out[1]);
    close(out[1]);
    FILE *lines = fdopen(out[0], "r");
    std::string host;
    std::string port;
    std::string ca;
    char line[4096];
    while (lines != nullptr && (ca.empty() || port.empty()) && std::fgets(line, sizeof(line), lines) != nullptr) {
        std::fputs(line, stdout);
        char a[256];
        char b[4096];
        if (std::sscanf(line, "listening %255s %4095s", a, b) == 2) {
            host = a;
            port = b;
        } else if (std::sscanf(line, "ca %4095s", b) == 1) {
            ca = b;
        }
    }
    int rc = 1;
    if (!host.empty() && !port.empty() && !ca.empty()) {
        std::vector<std::string> args;
        for (int i = 2; i < argc; ++i) {
            args.push_back(Replace(Replace(Replace(argv[i], "@HOST@", host), "@PORT@", port), "@CA@", ca));
        }
        std::fflush(stdout);
        rc = Wait(Spawn(args, -1));
        std::printf("%s: exit %d\n", argv[2], rc);
    } else {
        std::fprintf(stderr, "the server printed no address\n");
    }
    kill(server, SIGTERM);
    // Drain what the server still prints so it never blocks on a full pipe.
    while (lines != nullptr && std::fgets(line, sizeof(line), lines) != nullptr) {
        std::fputs(line, stdout);
    }
    int serverRc = Wait(server);
    if (lines != nullptr) {
        std::fclose(lines);
    }
    if (serverRc != 0) {
        std::fprintf(stderr, "the server exited %d\n", serverRc);
    }
    return rc == 0 && serverRc == 0 ? 0 : 1;
}

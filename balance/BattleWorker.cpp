#include "BattleWorker.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// Requests are a count of strings, then each as its length and bytes (the program's arguments, then the
// log's path); a reply is the program's exit code. All in this machine's byte order: both ends are this
// program. A write to a worker that died fails instead of raising SIGPIPE.
bool writeAll(int fd, const void* data, size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = send(fd, bytes, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool readAll(int fd, void* data, size_t size) {
    char* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = read(fd, bytes, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool writeStrings(int fd, const std::vector<std::string>& strings) {
    const auto count = static_cast<uint32_t>(strings.size());
    bool ok = writeAll(fd, &count, sizeof count);
    for (const std::string& s : strings) {
        const auto size = static_cast<uint32_t>(s.size());
        ok = ok && writeAll(fd, &size, sizeof size) && writeAll(fd, s.data(), s.size());
    }
    return ok;
}

// The longest request read: far more than any battle's command line.
constexpr uint32_t MAX_REQUEST_STRINGS = 256;
constexpr uint32_t MAX_REQUEST_STRING = 1 << 16;

bool readStrings(int fd, std::vector<std::string>& strings) {
    uint32_t count = 0;
    if (!readAll(fd, &count, sizeof count) || count > MAX_REQUEST_STRINGS) {
        return false;
    }
    strings.assign(count, "");
    for (std::string& s : strings) {
        uint32_t size = 0;
        if (!readAll(fd, &size, sizeof size) || size > MAX_REQUEST_STRING) {
            return false;
        }
        s.resize(size);
        if (!readAll(fd, s.data(), size)) {
            return false;
        }
    }
    return true;
}

// The program's run with its terminal output in `log`, as a process of its own would have written it.
int playRedirected(BattleWorker::Main main, std::vector<std::string> args, const std::string& log) {
    const int file = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) {
        return -1;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(file, STDOUT_FILENO);
    dup2(file, STDERR_FILENO);
    close(file);
    args.insert(args.begin(), "battle");
    std::vector<const char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
    }
    argv.push_back(nullptr);
    const int code = main(static_cast<int>(args.size()), argv.data());
    std::fflush(stdout);
    std::fflush(stderr);
    return code;
}

// Keeps only the worker's own end of its socket: a worker holding the end of another worker's socket
// would keep that one from seeing its requests close, and this program from seeing it die.
void closeOtherFiles(int keep) {
    std::vector<int> others;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        const int fd = std::atoi(entry.path().filename().c_str());
        if (fd > STDERR_FILENO && fd != keep) {
            others.push_back(fd);
        }
    }
    for (int fd : others) {
        close(fd);
    }
}

[[noreturn]] void serve(BattleWorker::Main main, int socket) {
    closeOtherFiles(socket);
    std::vector<std::string> strings;
    while (readStrings(socket, strings) && !strings.empty()) {
        const std::string log = strings.back();
        strings.pop_back();
        const int32_t code = playRedirected(main, strings, log);
        if (!writeAll(socket, &code, sizeof code)) {
            break;
        }
    }
    // Each battle's own shut-down ran at its end: nothing is left to tear down.
    _exit(0);
}

}  // namespace

BattleWorker::~BattleWorker() {
    stop();
}

bool BattleWorker::start() {
    if (_pid > 0) {
        return true;
    }
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        return false;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(ends[0]);
        serve(_main, ends[1]);
    }
    close(ends[1]);
    if (pid < 0) {
        close(ends[0]);
        return false;
    }
    _pid = pid;
    _socket = ends[0];
    return true;
}

int BattleWorker::play(const std::vector<std::string>& args, const std::string& log) {
    if (!start()) {
        return -1;
    }
    std::vector<std::string> request = args;
    request.push_back(log);
    int32_t code = -1;
    // A worker that died (a crash in its last battle, or in this one) is replaced by the next battle.
    if (!writeStrings(_socket, request) || !readAll(_socket, &code, sizeof code)) {
        stop();
        return -1;
    }
    return code;
}

void BattleWorker::stop() {
    if (_pid <= 0) {
        return;
    }
    close(_socket);
    int status = 0;
    while (waitpid(_pid, &status, 0) < 0 && errno == EINTR) {
    }
    _pid = -1;
    _socket = -1;
}

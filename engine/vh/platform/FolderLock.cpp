#include "vh/platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace vh {

FolderLock::~FolderLock() {
    release();
}

FolderLock::Result FolderLock::acquire(const std::string& folder) {
    release();
    const std::string path = (std::filesystem::path(folder) / FILE_NAME).string();
    // A link planted under the lock file's name is never followed; a folder that cannot be written may
    // still hold a lock file to read-lock through.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    }
    if (fd < 0) {
        return Result::UNAVAILABLE;
    }
    int locked = 0;
    do {
        locked = flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const bool held = errno == EWOULDBLOCK;
        close(fd);
        return held ? Result::IN_USE : Result::UNAVAILABLE;
    }
    _fd = fd;
    return Result::HELD;
}

void FolderLock::release() {
    if (_fd >= 0) {
        close(_fd);  // closing the only descriptor drops the flock
        _fd = -1;
    }
}

}  // namespace vh

#pragma once

#include <string>

namespace vh {

// An advisory lock on a folder, so that two processes never work in it at once: an exclusive flock on
// the lock file FILE_NAME inside it. The kernel drops the lock when the holder exits or is killed, so a
// lock file left behind never blocks anyone; only a live holder does. Not shared with child processes
// (the descriptor is close-on-exec). Released by `release` or the destructor.
class FolderLock {
  public:
    static constexpr const char* FILE_NAME = "volleyhold.lock";

    enum class Result {
        HELD,         // this process holds the folder now
        IN_USE,       // another process holds it
        UNAVAILABLE,  // no lock file can be opened there (no folder, no permission): nothing is held
    };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock on `folder` without waiting; a lock held before is released first.
    Result acquire(const std::string& folder);
    void release();
    bool isHeld() const { return _fd >= 0; }

  private:
    int _fd = -1;  // owning: the open lock file while held
};

}  // namespace vh

#pragma once

// What this build is: the project's version and the commit it was built from. Both programs print them
// with --version; the source of these two functions is written into the build tree on every build.
class BuildInfo {
  public:
    // The project version, e.g. "0.1".
    static const char* version();
    // The abbreviated commit of the source tree, with "-dirty" when it had changes; "unknown" for a tree
    // that is not a git checkout (a release tarball), or VH_BUILD_COMMIT when the packager set it.
    static const char* commit();
};

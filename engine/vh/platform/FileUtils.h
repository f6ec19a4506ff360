#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "vh/base/Value.h"

namespace vh {

// File access by bare name through ordered search paths (first path holding the file wins), whole-file
// reads and XML property lists. Search paths are relative to the resource root; "/" (or "") names the
// root itself. Lookups, and the listings of the search folders they use, are cached until the root or
// the search paths change; a file made after the listings is still found, unless a later search path
// held the same name when they were made. Main thread only, except
// `getDataFromFile` / `getStringFromFile` with an absolute path, which the loader thread may call.
class FileUtils {
  public:
    // The one instance (created on first use; root = the current directory, search paths = {"/"}).
    static FileUtils* getInstance();
    // Deletes the instance (tests start over).
    static void destroyInstance();

    // Directory every search path is relative to (stored as an absolute path).
    void setResourceRoot(const std::string& dir);
    const std::string& getResourceRoot() const { return _root; }
    // Replaces the search paths, kept in the given order.
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }
    // Appends one search path after the others.
    void addSearchPath(const std::string& path);

    // Full path of the first search path holding `name`; an existing absolute path is returned as is;
    // "" when not found (no log: callers log with their own prefix).
    std::string fullPathForFilename(const std::string& name);
    bool isFileExist(const std::string& name);
    // Whole file as text; "" and a "FILEUTILS:" log line when it cannot be read.
    std::string getStringFromFile(const std::string& name);
    // Whole file as bytes, or its first `maxBytes` bytes; empty and a "FILEUTILS:" log line when it
    // cannot be read.
    std::vector<uint8_t> getDataFromFile(const std::string& name, size_t maxBytes = SIZE_MAX);
    // Writes `data` to the file at `path`, replacing it whole: through a temporary file beside it and a
    // rename, so a reader or a kill during the write sees the old file or the new one, never a part (and
    // a link at `path` is replaced, never followed). A pipe or device at `path` is written directly.
    // False and one "FILEUTILS:" log line naming the file and the reason on failure.
    bool writeStringToFile(const std::string& data, const std::string& path);
    // The same write without the log line, for callers that report it their own way: 0, or the errno
    // of the failure.
    static int replaceFile(const std::string& data, const std::string& path);
    // Whether writes wait for the disk (on at start): `replaceFile` syncs the new file before its rename,
    // and a settings store opened from then on syncs every commit. Off for throwaway files, such as the
    // scratch saves of a balance run: a killed program still leaves every file whole, only a crash of
    // the machine may lose the latest writes. Process-wide; set it before the files are written.
    static void setDurableWrites(bool durable);
    static bool hasDurableWrites();

    // Top-level <dict> of an XML property list; empty and a log line when missing or malformed.
    ValueMap getValueMapFromFile(const std::string& name);
    // Top-level <array> of an XML property list; empty and a log line when missing or malformed.
    ValueVector getValueVectorFromFile(const std::string& name);
    // The same for property-list text held in memory.
    // `source` names the text in the error line ("FILEUTILS: [source] property list ...").
    ValueMap getValueMapFromData(const std::string& xml, const std::string& source = "data");
    ValueVector getValueVectorFromData(const std::string& xml, const std::string& source = "data");

    // The save folder, with a trailing "/" (the shell sets it; default "./").
    const std::string& getWritablePath() const { return _writablePath; }
    void setWritablePath(const std::string& dir);

    // The last file some part of the engine could not load or understand (a picture, a sheet, a font), as
    // it was asked for; "" while none failed. A screen that cannot be built names it to the player.
    void noteFailure(const std::string& name) { _lastFailure = name; }
    const std::string& getLastFailure() const { return _lastFailure; }

  private:
    FileUtils();
    void forgetLookups();
    // The folder `searchPath` names (absolute).
    std::string searchDirectory(const std::string& searchPath) const;
    // Names of the entries directly in `dir`, listed on first use.
    const std::unordered_set<std::string>& entriesOf(const std::string& dir);
    // The full path of `name` in the first search folder whose listing holds its first part (the file,
    // or the folder it lies in) and where it is a regular file; "" if none.
    std::string findInListedDirectories(const std::string& name);
    // The path `name` is read from (an absolute path as it is); "" and a log line when not found.
    std::string pathForReading(const std::string& name);
    // Reads at most `maxBytes` of the file into `out`; false (and `out` empty) with a log line when it
    // cannot be read.
    template <typename Bytes>
    bool readInto(const std::string& name, Bytes& out, size_t maxBytes);

    std::string _root;
    std::vector<std::string> _searchPaths;
    std::unordered_map<std::string, std::string> _fullPathCache;  // name -> full path ("" = missing)
    std::unordered_map<std::string, std::unordered_set<std::string>> _dirEntries;  // folder -> entry names
    std::string _writablePath;
    std::string _lastFailure;
};

}  // namespace vh

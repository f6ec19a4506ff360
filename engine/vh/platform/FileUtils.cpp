#include "vh/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "vh/base/Log.h"

namespace vh {

namespace {

FileUtils* gFileUtils = nullptr;  // owning
bool gDurableWrites = true;

// Puts one slash between the parts: "a" and "a/" with "b" both give "a/b". An empty `dir` leaves
// `name` relative as it stands.
std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) {
        return name;
    }
    if (dir.back() == '/') {
        return dir + name;
    }
    return dir + "/" + name;
}

// Writes all of `data` to `fd`; 0 or the errno of the failure.
int writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t wrote = write(fd, data.data() + done, data.size() - done);
        if (wrote < 0 && errno != EINTR) {
            return errno;
        }
        done += wrote > 0 ? static_cast<size_t>(wrote) : 0;
    }
    return 0;
}

int writeInPlace(const std::string& data, const std::string& path) {
    const int fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    const int error = writeAll(fd, data);
    close(fd);
    return error;
}

// The new bytes go to a fresh hidden file beside `path` (never an existing file, never through a link),
// reach the disk, and then take the name in one rename: whoever reads `path`, and a kill at any moment,
// sees the old file whole or the new one whole. The rename replaces a link of that name, not its target.
int writeThroughTemporary(const std::string& data, const std::string& path) {
    const std::filesystem::path target(path);
    std::string temporary = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    int error = writeAll(fd, data);
    if (error == 0 && (fchmod(fd, 0644) != 0 || (gDurableWrites && fsync(fd) != 0))) {
        error = errno;
    }
    if (close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        unlink(temporary.c_str());
    }
    return error;
}

// Absolute, so that full paths stay valid on the loader thread and after a change of directory.
std::string absoluteDirectory(const std::string& dir) {
    // The `error_code` overload reports failure through `error` instead of throwing; the path is
    // then empty and so is the result.
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(dir.empty() ? "." : dir, error);
    std::string text = path.lexically_normal().string();
    // Normalising "/data/." leaves "/data/", so the trailing slash is cut here. The size check
    // keeps the bare root "/" intact.
    while (text.size() > 1 && text.back() == '/') {
        text.pop_back();
    }
    return text;
}

bool isRegularFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// Declared early because dictionaries and arrays parse their children through it, and it calls
// back into them for nested containers.
Value parsePlistNode(const tinyxml2::XMLElement* element);

ValueMap parsePlistDict(const tinyxml2::XMLElement* dict) {
    ValueMap map;
    const tinyxml2::XMLElement* child = dict->FirstChildElement();
    while (child) {
        // Keys and values are siblings, so the loop looks for a `key` and takes the element after
        // it as the value. Stray elements between pairs are skipped one at a time.
        if (std::string(child->Name()) != "key") {
            child = child->NextSiblingElement();
            continue;
        }
        std::string key = child->GetText() ? child->GetText() : "";
        const tinyxml2::XMLElement* value = child->NextSiblingElement();
        // A last key with nothing after it is dropped: key a, integer 1, key b gives a map with
        // only a = 1.
        if (!value) {
            break;
        }
        // A repeated key overwrites the earlier value, so the last one in the file wins.
        map[key] = parsePlistNode(value);
        child = value->NextSiblingElement();
    }
    return map;
}

ValueVector parsePlistArray(const tinyxml2::XMLElement* array) {
    ValueVector vector;
    for (auto* child = array->FirstChildElement(); child; child = child->NextSiblingElement()) {
        vector.push_back(parsePlistNode(child));
    }
    return vector;
}

// Dates and data keep their text; unknown elements give a null value.
Value parsePlistNode(const tinyxml2::XMLElement* element) {
    std::string name = element->Name();
    // `GetText` returns null for an element without text, and neither `std::string` nor `strtol`
    // accepts null.
    const char* text = element->GetText() ? element->GetText() : "";
    if (name == "dict") {
        return Value(parsePlistDict(element));
    }
    if (name == "array") {
        return Value(parsePlistArray(element));
    }
    if (name == "string" || name == "date" || name == "data") {
        return Value(std::string(text));
    }
    if (name == "integer") {
        // Parsing stops at the first character that is no digit: "12px" gives 12, and empty text
        // gives 0.
        return Value(static_cast<int>(std::strtol(text, nullptr, 10)));
    }
    if (name == "real") {
        return Value(std::strtod(text, nullptr));
    }
    if (name == "true") {
        return Value(true);
    }
    if (name == "false") {
        return Value(false);
    }
    return Value();
}

// The first element inside <plist> (or the document's root when it has no <plist> wrapper).
const tinyxml2::XMLElement* plistTop(const tinyxml2::XMLDocument& doc) {
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (root && std::string(root->Name()) == "plist") {
        // An empty plist element has no child, so this is null and `parsePlistTop` logs it as
        // holding the wrong kind.
        return root->FirstChildElement();
    }
    return root;
}

// Parses `xml` into `doc` and returns its top element when that is a <kind>; null with one error line
// (naming `kindWithArticle`, "a dict" / "an array") otherwise.
const tinyxml2::XMLElement* parsePlistTop(tinyxml2::XMLDocument& doc, const std::string& xml,
                                          const char* kind, const char* kindWithArticle,
                                          const std::string& source) {
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        logError("FILEUTILS: [%s] property list is not well-formed XML: %s", source.c_str(), doc.ErrorStr());
        return nullptr;
    }
    const tinyxml2::XMLElement* top = plistTop(doc);
    if (!top || std::string(top->Name()) != kind) {
        logError("FILEUTILS: [%s] property list does not hold %s", source.c_str(), kindWithArticle);
        return nullptr;
    }
    // The element belongs to `doc`, so the caller must keep the document alive while it reads the
    // tree.
    return top;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    if (!gFileUtils) {
        gFileUtils = new FileUtils();
    }
    return gFileUtils;
}

void FileUtils::destroyInstance() {
    delete gFileUtils;
    // Reset to null so that the next `getInstance` builds a new object, with the default root and
    // search paths again.
    gFileUtils = nullptr;
}

FileUtils::FileUtils() : _root(absoluteDirectory(".")), _searchPaths{"/"}, _writablePath("./") {}

void FileUtils::forgetLookups() {
    _fullPathCache.clear();
    _dirEntries.clear();
}

void FileUtils::setResourceRoot(const std::string& dir) {
    _root = absoluteDirectory(dir);
    forgetLookups();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    _searchPaths = paths;
    forgetLookups();
}

void FileUtils::addSearchPath(const std::string& path) {
    _searchPaths.push_back(path);
    forgetLookups();
}

std::string FileUtils::searchDirectory(const std::string& searchPath) const {
    // "/" or an empty search path means the resource root itself, not the root of the file system.
    return (searchPath.empty() || searchPath == "/") ? _root : joinPath(_root, searchPath);
}

const std::unordered_set<std::string>& FileUtils::entriesOf(const std::string& dir) {
    auto listed = _dirEntries.find(dir);
    if (listed != _dirEntries.end()) {
        return listed->second;
    }
    // The entry is made before the directory is opened, so a directory that cannot be listed is
    // remembered as empty and not tried again until `forgetLookups`.
    std::unordered_set<std::string>& entries = _dirEntries[dir];
    std::error_code error;
    for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        entries.insert(it->path().filename().string());
    }
    return entries;
}

std::string FileUtils::findInListedDirectories(const std::string& name) {
    // For "img/a.png" this is "img"; without a slash `find` gives `npos` and the whole name is
    // taken.
    const std::string firstPart = name.substr(0, name.find('/'));  // the file, or the folder it lies in
    for (const std::string& searchPath : _searchPaths) {
        const std::string dir = searchDirectory(searchPath);
        if (entriesOf(dir).count(firstPart) != 0) {
            std::string candidate = joinPath(dir, name);
            // The listing only shows that the first part exists. The rest of the path may be
            // absent, or the name may be a folder, so the disk decides.
            if (isRegularFile(candidate)) {
                return candidate;
            }
        }
    }
    return "";
}

std::string FileUtils::fullPathForFilename(const std::string& name) {
    if (name.empty()) {
        return "";
    }
    // Absolute names bypass the search paths and the cache, and are checked on disk at each call.
    if (name.front() == '/') {
        return isRegularFile(name) ? name : "";
    }
    auto cached = _fullPathCache.find(name);
    if (cached != _fullPathCache.end()) {
        return cached->second;
    }
    // The listings are asked first: one check of the folder that holds the file rather than one per
    // search path. A file made after its folder was listed is found by the walk below.
    std::string found = findInListedDirectories(name);
    // Also catches names such as "../a.png", whose first part never appears in a directory
    // listing. The first search path that has the file wins.
    for (size_t i = 0; found.empty() && i < _searchPaths.size(); ++i) {
        std::string candidate = joinPath(searchDirectory(_searchPaths[i]), name);
        if (isRegularFile(candidate)) {
            found = candidate;
        }
    }
    // Misses are stored too, as an empty string, so asking again for an absent name costs no disk
    // access and gives the same answer until the lookups are forgotten.
    _fullPathCache[name] = found;
    return found;
}

bool FileUtils::isFileExist(const std::string& name) {
    return !fullPathForFilename(name).empty();
}

std::string FileUtils::pathForReading(const std::string& name) {
    // An absolute name passes through unchecked; if it cannot be opened, `readInto` logs that.
    std::string path = (!name.empty() && name.front() == '/') ? name : fullPathForFilename(name);
    if (path.empty()) {
        logError("FILEUTILS: [%s] not found", name.c_str());
    }
    return path;
}

template <typename Bytes>
bool FileUtils::readInto(const std::string& name, Bytes& out, size_t maxBytes) {
    // Cleared first, so each failing return leaves the caller with an empty buffer.
    out.clear();
    const std::string path = pathForReading(name);
    if (path.empty()) {
        return false;
    }
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // Opening with `ate` puts the position at the end, so `tellg` gives the file size; -1 stands
    // for a failed open.
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size < 0 || !in.seekg(0)) {
        logError("FILEUTILS: [%s] cannot be read", path.c_str());
        return false;
    }
    // One read of the size asked for: files are read whole (or their first bytes) far more often than
    // they change, and growing the buffer piece by piece costs more than the read.
    out.resize(std::min(static_cast<size_t>(size), maxBytes));
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // Trims the buffer to the bytes that really arrived, in case the read came up short.
    out.resize(static_cast<size_t>(in.gcount()));
    return true;
}

std::string FileUtils::getStringFromFile(const std::string& name) {
    std::string text;
    // The result is not passed on: a failed read and an empty file both return an empty string,
    // and only the log tells them apart.
    readInto(name, text, SIZE_MAX);
    return text;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name, size_t maxBytes) {
    std::vector<uint8_t> bytes;
    readInto(name, bytes, maxBytes);
    return bytes;
}

void FileUtils::setDurableWrites(bool durable) {
    gDurableWrites = durable;
}

bool FileUtils::hasDurableWrites() {
    return gDurableWrites;
}

int FileUtils::replaceFile(const std::string& data, const std::string& path) {
    struct stat existing {};
    // A pipe or a device (--dump /dev/stdout) is written as it is: it cannot be replaced, nor torn.
    const bool special = stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode);
    return special ? writeInPlace(data, path) : writeThroughTemporary(data, path);
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& path) {
    const int error = replaceFile(data, path);
    if (error != 0) {
        logError("FILEUTILS: cannot write [%s] (%s)", path.c_str(), std::strerror(error));
        return false;
    }
    return true;
}

ValueMap FileUtils::getValueMapFromFile(const std::string& name) {
    std::string xml;
    return readInto(name, xml, SIZE_MAX) ? getValueMapFromData(xml, name) : ValueMap();
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& name) {
    std::string xml;
    return readInto(name, xml, SIZE_MAX) ? getValueVectorFromData(xml, name) : ValueVector();
}

ValueMap FileUtils::getValueMapFromData(const std::string& xml, const std::string& source) {
    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLElement* top = parsePlistTop(doc, xml, "dict", "a dict", source);
    // The map is built completely before `doc` goes out of scope and frees the elements.
    return top ? parsePlistDict(top) : ValueMap();
}

ValueVector FileUtils::getValueVectorFromData(const std::string& xml, const std::string& source) {
    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLElement* top = parsePlistTop(doc, xml, "array", "an array", source);
    return top ? parsePlistArray(top) : ValueVector();
}

void FileUtils::setWritablePath(const std::string& dir) {
    // An empty `dir` becomes "./", which also makes the `back()` below valid. The path always ends
    // in a slash: "saves" is stored as "saves/".
    _writablePath = dir.empty() ? "./" : dir;
    if (_writablePath.back() != '/') {
        _writablePath += '/';
    }
}

}  // namespace vh

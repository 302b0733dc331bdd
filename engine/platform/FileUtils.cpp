/*
 * Turns file names into full paths, reads whole files, and looks after the writable directory and
 * its temporary files. A read by name resolves the path through the cache and search paths, then
 * takes bytes kept for that path if the file is unchanged, and otherwise goes to disk. One mutex
 * guards the instance's paths, cache and kept bytes; it is not recursive, so methods that hold it
 * must not call others that lock it. The static helpers work on the path they are given and need
 * no instance.
 */
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"

namespace eng {

namespace {

// The singleton may first be reached from the Java side's thread as well as the main one.
std::mutex instanceMutex;

// Built on first use, so it is ready even when another file's static initialiser asks for the
// singleton. Callers hold instanceMutex for as long as they use the returned reference.
std::unique_ptr<FileUtils>& instanceSlot()
{
    static std::unique_ptr<FileUtils> instance;
    return instance;
}

bool isAbsolute(const std::string& path)
{
    return !path.empty() && path.front() == '/';
}

std::string joinPath(const std::string& directory, const std::string& name)
{
    if (directory.empty())
        return name;
    if (directory.back() == '/')
        return directory + name;
    return directory + "/" + name;
}

std::string withTrailingSeparator(std::string path)
{
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

bool isRegularFile(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::string defaultWritablePath()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && isAbsolute(dataHome))
        return joinPath(dataHome, "zr/");
    const char* home = std::getenv("HOME");
    if (home && isAbsolute(home))
        return joinPath(home, ".local/share/zr/");
    return "/tmp/zr/";
}

// mkdir -p with owner-only permissions for what it creates.
bool makeDirectories(const std::string& path)
{
    // Creates one level per pass, the search starting at 1 to skip the root's slash. "/a/b/" gives
    // "/a", then "/a/b", then the whole string, where mkdir reports EEXIST and the loop ends.
    // EEXIST counts as success, so existing levels are passed over.
    for (std::size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        if (!prefix.empty() && ::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

// Room for a file whose size is not known beforehand, and the step it grows by.
constexpr std::size_t ReadChunk = 64 * 1024;

bool readDescriptor(int descriptor, std::vector<unsigned char>& contents)
{
    struct stat status {};
    const bool sized = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    // One byte beyond the size, so the read that fills the file also meets its end.
    contents.resize(sized ? static_cast<std::size_t>(status.st_size) + 1 : ReadChunk);
    std::size_t filled = 0;
    for (;;) {
        // Reached when the file outgrew its reported size or had none. The step is the larger of
        // 64 KiB and half the buffer, so an unsized read grows 64, 128, 192, 288 KiB. A sized file
        // of 100 bytes gets 101: the first read returns 100, the next asks for the one left and
        // gets 0, without growing.
        if (filled == contents.size())
            contents.resize(contents.size() + std::max(ReadChunk, contents.size() / 2));
        const ssize_t got = ::read(descriptor, contents.data() + filled, contents.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            contents.clear();
            return false;
        }
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    contents.resize(filled);
    return true;
}

constexpr const char* TemporaryMark = ".tmp-";
constexpr std::size_t TemporaryUniqueLength = 6;  // the XXXXXX mkstemp fills in

// ".<name>.tmp-" and six letters or digits.
bool isTemporaryName(const std::string& name)
{
    const std::size_t markLength = std::strlen(TemporaryMark);
    // The shortest match has 13 characters, as in ".a.tmp-Ab12Cd": a dot, one character of name,
    // the 5 of the mark and 6 unique ones. This check also keeps the subtraction for the mark's
    // position below from wrapping.
    if (name.size() < 2 + markLength + TemporaryUniqueLength || name.front() != '.')
        return false;
    const std::size_t unique = name.size() - TemporaryUniqueLength;
    if (name.compare(unique - markLength, markLength, TemporaryMark) != 0)
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(unique), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

} // namespace

FileUtils& FileUtils::getInstance()
{
    std::lock_guard<std::mutex> lock(instanceMutex);
    std::unique_ptr<FileUtils>& instance = instanceSlot();
    if (!instance)
        instance = std::make_unique<FileUtils>();
    return *instance;
}

// References handed out by getInstance() dangle after this, so nothing may still be using the old
// instance.
void FileUtils::resetInstance()
{
    std::lock_guard<std::mutex> lock(instanceMutex);
    instanceSlot().reset();
    moveLookupRevision();
}

FileUtils::FileUtils() : searchPaths_{""}, writablePath_(defaultWritablePath()) {}

void FileUtils::setResourceRoot(const std::string& root)
{
    std::lock_guard<std::mutex> lock(mutex_);
    resourceRoot_ = root;
    // Cleared under the same lock as the change, so no lookup can store an answer from the old
    // root in between.
    fullPathCache_.clear();
    moveLookupRevision();
}

std::string FileUtils::resourceRoot() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return resourceRoot_;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    std::lock_guard<std::mutex> lock(mutex_);
    searchPaths_ = paths;
    fullPathCache_.clear();
    moveLookupRevision();
}

std::vector<std::string> FileUtils::searchPaths() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return searchPaths_;
}

void FileUtils::setWritablePath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(mutex_);
    writablePath_ = withTrailingSeparator(path);
    writablePathReady_ = false;
}

std::string FileUtils::getWritablePath()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // A failed creation leaves the flag false, so the next call tries again; the path is returned
    // either way. The sweep runs only when the directory first becomes ready, so later calls leave
    // alone temporary files that are still being written.
    if (!writablePathReady_) {
        writablePathReady_ = makeDirectories(writablePath_);
        if (writablePathReady_)
            removeLeftoverTemporaries(writablePath_);
        else
            logError("FileUtils: cannot create the writable directory %s: %s", writablePath_.c_str(),
                     std::strerror(errno));
    }
    return writablePath_;
}

std::string FileUtils::fullPathForFilename(const std::string& filename)
{
    if (filename.empty())
        return "";
    if (isAbsolute(filename))
        return isRegularFile(filename) ? filename : "";

    std::lock_guard<std::mutex> lock(mutex_);
    const auto cached = fullPathCache_.find(filename);
    if (cached != fullPathCache_.end())
        return cached->second;
    for (const std::string& searchPath : searchPaths_) {
        // With the root "/app" and the name "a.png", the search path "img" gives "/app/img/a.png",
        // and the empty one gives "/app/" and then "/app/a.png".
        const std::string directory = isAbsolute(searchPath) ? searchPath : joinPath(resourceRoot_, searchPath);
        std::string candidate = joinPath(directory, filename);
        if (isRegularFile(candidate)) {
            // Only hits are stored, so a file added after a miss is found without a purge. A hit
            // is not checked again: until a purge it hides a new file in an earlier search path
            // and outlives the file's deletion.
            fullPathCache_.emplace(filename, candidate);
            return candidate;
        }
    }
    return "";
}

void FileUtils::purgeCachedEntries()
{
    std::lock_guard<std::mutex> lock(mutex_);
    fullPathCache_.clear();
    moveLookupRevision();
}

bool FileUtils::isFileExist(const std::string& filename)
{
    return !fullPathForFilename(filename).empty();
}

std::vector<unsigned char> FileUtils::getFileData(const std::string& filename)
{
    std::vector<unsigned char> contents;
    readWholeFile(filename, contents);
    return contents;
}

std::string FileUtils::getStringFromFile(const std::string& filename)
{
    std::vector<unsigned char> contents;
    readWholeFile(filename, contents);
    return std::string(contents.begin(), contents.end());
}

std::string FileUtils::identityOf(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return {};
    return std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino) + ":" + std::to_string(status.st_size)
        + ":" + std::to_string(status.st_mtim.tv_sec) + "." + std::to_string(status.st_mtim.tv_nsec);
}

void FileUtils::keepForNextRead(const std::string& filename, std::vector<unsigned char> contents)
{
    // Resolved before the lock is taken, since fullPathForFilename locks the same mutex. A name
    // that resolves to nothing is dropped, and keeping the same path twice replaces the earlier
    // bytes.
    const std::string path = fullPathForFilename(filename);
    std::string identity = path.empty() ? std::string() : identityOf(path);
    if (identity.empty())
        return;
    std::lock_guard<std::mutex> lock(mutex_);
    keptContents_[path] = {std::move(contents), std::move(identity)};
}

bool FileUtils::readFile(const std::string& path, std::vector<unsigned char>& contents)
{
    contents.clear();
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    filesRead_.fetch_add(1, std::memory_order_relaxed);
    const bool read = readDescriptor(descriptor, contents);
    // close() may overwrite errno, which callers report as the reason for a failed read.
    const int readError = errno;
    ::close(descriptor);
    errno = readError;
    return read;
}

int FileUtils::createTemporaryBeside(const std::string& path, std::string& temporaryPath)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // "/data/save.json" becomes "/data/.save.json.tmp-XXXXXX". Staying in the same directory keeps
    // the later rename within one file system, and mkostemp writes the real name over the X's in
    // this string.
    temporaryPath = path.substr(0, nameStart) + "." + path.substr(nameStart) + TemporaryMark
                  + std::string(TemporaryUniqueLength, 'X');
    // mkostemp opens with O_EXCL and mode 0600, whatever the umask.
    return ::mkostemp(temporaryPath.data(), O_CLOEXEC);
}

void FileUtils::removeLeftoverTemporaries(const std::string& directory)
{
    DIR* listing = ::opendir(directory.c_str());
    if (!listing)
        return;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (!isTemporaryName(name))
            continue;
        const std::string path = joinPath(directory, name);
        struct stat status {};
        // lstat looks at the entry itself, so a symbolic link or directory with a matching name is
        // left in place.
        if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
            continue;
        if (::unlink(path.c_str()) == 0)
            logWarning("FileUtils: removed %s, left by an interrupted write", path.c_str());
        else
            logError("FileUtils: cannot remove the leftover %s: %s", path.c_str(), std::strerror(errno));
    }
    ::closedir(listing);
}

bool FileUtils::takeKeptContents(const std::string& path, std::vector<unsigned char>& contents)
{
    KeptContents kept;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto found = keptContents_.find(path);
        if (found == keptContents_.end())
            return false;
        // Taken out and erased before the check below, so the bytes serve at most one read and are
        // dropped if the file has changed. The stat then runs without the lock. Stored identities
        // are never empty, so a file that has vanished cannot match.
        kept = std::move(found->second);
        keptContents_.erase(found);
    }
    if (identityOf(path) != kept.identity)
        return false;
    contents = std::move(kept.bytes);
    return true;
}

bool FileUtils::readWholeFile(const std::string& filename, std::vector<unsigned char>& contents)
{
    const std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        logError("FileUtils: file not found: %s", filename.c_str());
        return false;
    }
    if (takeKeptContents(path, contents))
        return true;
    if (!readFile(path, contents)) {
        logError("FileUtils: cannot read %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

} // namespace eng

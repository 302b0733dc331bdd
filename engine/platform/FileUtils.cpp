#include "engine/platform/FileUtils.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include "engine/base/Log.h"

namespace eng {

namespace {

// The singleton may first be reached from the Java side's thread as well as the main one.
std::mutex instanceMutex;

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
    for (std::size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        if (!prefix.empty() && ::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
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

void FileUtils::resetInstance()
{
    std::lock_guard<std::mutex> lock(instanceMutex);
    instanceSlot().reset();
}

FileUtils::FileUtils() : searchPaths_{""}, writablePath_(defaultWritablePath()) {}

void FileUtils::setResourceRoot(const std::string& root)
{
    std::lock_guard<std::mutex> lock(mutex_);
    resourceRoot_ = root;
    fullPathCache_.clear();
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
    if (!writablePathReady_) {
        writablePathReady_ = makeDirectories(writablePath_);
        if (!writablePathReady_)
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
        const std::string directory = isAbsolute(searchPath) ? searchPath : joinPath(resourceRoot_, searchPath);
        std::string candidate = joinPath(directory, filename);
        if (isRegularFile(candidate)) {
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
}

bool FileUtils::isFileExist(const std::string& filename)
{
    return !fullPathForFilename(filename).empty();
}

std::vector<unsigned char> FileUtils::getFileData(const std::string& filename)
{
    std::string contents;
    if (!readWholeFile(filename, contents))
        return {};
    return std::vector<unsigned char>(contents.begin(), contents.end());
}

std::string FileUtils::getStringFromFile(const std::string& filename)
{
    std::string contents;
    readWholeFile(filename, contents);
    return contents;
}

bool FileUtils::readWholeFile(const std::string& filename, std::string& contents)
{
    const std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        logError("FileUtils: file not found: %s", filename.c_str());
        return false;
    }
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        logError("FileUtils: cannot open %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    contents.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    if (stream.bad()) {
        logError("FileUtils: cannot read %s", path.c_str());
        contents.clear();
        return false;
    }
    return true;
}

} // namespace eng

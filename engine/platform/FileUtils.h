#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

// Finds and reads the game's files. A name is looked up in each search path in order and
// the first existing file wins; relative search paths lie under the resource root (the
// application's packaged files, set by the shell), absolute ones stand alone, and the
// empty path is the resource root itself. Names and paths are only ever joined with "/",
// never expanded or interpreted, so outside input cannot reach anything but a plain path.
class FileUtils {
public:
    static FileUtils& getInstance();
    // Drops the singleton so the next getInstance starts from the defaults (tests).
    static void resetInstance();

    FileUtils();
    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    // The resource root, "" until set (then relative search paths resolve against the
    // current directory). Changing it purges the lookup cache.
    void setResourceRoot(const std::string& root);
    std::string resourceRoot() const;

    // Replaces the whole list (default: just the resource root) and purges the cache.
    void setSearchPaths(const std::vector<std::string>& paths);
    std::vector<std::string> searchPaths() const;

    // The directory the game may write, always ending with "/". Defaults to
    // $XDG_DATA_HOME/zr/ or, without it, ~/.local/share/zr/. The directory is created
    // (owner-only) the first time it is asked for, and what interrupted writes left in it
    // (see createTemporaryBeside) is removed then.
    void setWritablePath(const std::string& path);
    std::string getWritablePath();

    // The full path of the first match along the search paths, "" when there is none.
    // An absolute name is checked as it is. Hits are cached until purgeCachedEntries,
    // which callers run after they put new files in place.
    std::string fullPathForFilename(const std::string& filename);
    void purgeCachedEntries();
    // Moves whenever a cached lookup may stop holding: a purge, a new resource root or
    // search paths, a reset of the singleton. Callers that keep full paths of their own
    // drop them when it moves; it is read without reaching the singleton.
    static unsigned long lookupRevision() { return lookupRevision_.load(std::memory_order_acquire); }
    bool isFileExist(const std::string& filename);

    // The whole file found for the name; empty, with a logged error, when it is missing or
    // unreadable. An empty file also reads as empty, without an error.
    std::vector<unsigned char> getFileData(const std::string& filename);
    std::string getStringFromFile(const std::string& filename);

    // Hands bytes just read for the name to its next read, which takes them instead of
    // reading the file again: the login digests every configuration file before the game
    // parses it. They are given only while the file is the one they came from (same file,
    // size and modification time), so a file written over meanwhile is read anew.
    void keepForNextRead(const std::string& filename, std::vector<unsigned char> contents);
    // Files read from disk since the process started, for benchmarks to count.
    static std::size_t filesRead() { return filesRead_.load(std::memory_order_relaxed); }

    // Reads the whole file at the path itself (no lookup), in one read when its size holds
    // still. False, with errno telling why, when it cannot be opened or read.
    static bool readFile(const std::string& path, std::vector<unsigned char>& contents);

    // Creates, with O_EXCL and readable by the owner only, an empty file in the directory of
    // the path, named ".<name>.tmp-XXXXXX", and returns its descriptor (-1 with errno when it
    // cannot). The caller writes it, renames it over the path once whole and unlinks it
    // otherwise; such files hold what the final file will, a login token for one.
    static int createTemporaryBeside(const std::string& path, std::string& temporaryPath);
    // Deletes the files createTemporaryBeside made in the directory: a crash left them.
    static void removeLeftoverTemporaries(const std::string& directory);

private:
    // The bytes kept for the file, when it is still the file they came from.
    bool takeKeptContents(const std::string& path, std::vector<unsigned char>& contents);
    bool readWholeFile(const std::string& filename, std::vector<unsigned char>& contents);
    // Called after the change, so a revision read before a lookup never outlives its answer.
    static void moveLookupRevision() { lookupRevision_.fetch_add(1, std::memory_order_release); }

    static inline std::atomic<unsigned long> lookupRevision_{0};
    static inline std::atomic<std::size_t> filesRead_{0};

    mutable std::mutex mutex_;
    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    bool writablePathReady_ = false;
    std::unordered_map<std::string, std::string> fullPathCache_;
    // keepForNextRead's bytes by full path, with what the file was when they were kept.
    struct KeptContents {
        std::vector<unsigned char> bytes;
        std::string identity;
    };
    // The file's device, inode, size and modification time; empty when it cannot be read.
    static std::string identityOf(const std::string& path);
    std::unordered_map<std::string, KeptContents> keptContents_;
};

} // namespace eng

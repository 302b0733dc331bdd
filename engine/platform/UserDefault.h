#pragma once

#include <ctime>
#include <map>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <vector>

namespace eng {

// The small persistent key-value store of the game's settings, kept in one file of the
// writable directory, "UserDefault.xml". The Java side reads and writes the same file
// (it stores "auth_code" and "devicetoken"), so the format is the one Android's shared
// preferences use:
//
//   <?xml version='1.0' encoding='utf-8' standalone='yes' ?>
//   <map>
//       <string name="CCUSERDEFAULT_TOKEN">text</string>
//       <int name="CCUSERDEFAULT_LOCAL_VERSION" value="11" />
//       <boolean name="CCUSERDEFAULT_IS_TURN_OFF_MUSIC" value="false" />
//       <float name="..." value="0.5" />  <double .../>  <long .../>
//   </map>
//
// Elements of other kinds are kept and written back untouched. Before every read and
// flush the file is checked (inode, size, modification time); when the other writer has
// changed it, it is read again and the values set here since the last flush are laid
// over it. A flush writes a temporary file in the same directory, syncs it, renames it
// over the store and syncs the directory, so a crash leaves either the old or the new
// file, never a mix; the file is readable by its owner only. A corrupt file is logged,
// copied to "UserDefault.xml.corrupt" and the store starts empty; the file itself is
// only replaced by the next flush.
// Safe to call from any thread.
class UserDefault {
public:
    static UserDefault& getInstance();
    // Drops the singleton; the next getInstance opens the store in the current writable
    // directory (tests).
    static void resetInstance();

    explicit UserDefault(std::string filePath);
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    // The default comes back when the key is absent. A value stored under another kind
    // is converted from its text (atoi/atof rules; "false", "0" and "" read as false).
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0);
    double getDoubleForKey(const std::string& key, double defaultValue = 0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    // Sets take effect at once for reads; they reach the file on flush.
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    // False, with a logged error, when the file could not be written; the values set
    // since the last good flush are kept for the next one.
    bool flush();

    const std::string& filePath() const { return path_; }

    // Changes whenever the values read here may have: on every set and every time the file
    // is read again; it never repeats, not even across stores. A caller that keeps a value
    // with it knows, without a look at the file, that nothing changed it since.
    unsigned long revision();

private:
    struct Entry {
        std::string kind; // the element name: "string", "int", "boolean" ...
        std::string text;
    };

    // What identifies one version of the file; a missing file has its own stamp.
    struct FileStamp {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        std::timespec modified{};
        bool operator==(const FileStamp& other) const;
    };

    static FileStamp stampOf(const std::string& path);

    const Entry* find(const std::string& key);
    void set(const std::string& key, const char* kind, std::string text);
    void reloadIfChanged();
    void load();
    void keepCorruptCopy(const std::vector<unsigned char>& contents);
    std::string serialize() const;
    bool replaceFile(const std::string& contents);

    std::mutex mutex_;
    const std::string path_;
    bool stampKnown_ = false;
    FileStamp stamp_;
    std::map<std::string, Entry> entries_;
    // Elements of kinds this side does not read, by name, as XML text.
    std::map<std::string, std::string> foreignEntries_;
    // Values set since the last flush, laid over the file when it is read again.
    std::map<std::string, Entry> pending_;
    unsigned long revision_;
};

} // namespace eng

/*
 * Holds the settings in memory as text and keeps them in step with an XML file that another writer
 * may change. Each getter takes the mutex and goes through find, which calls reloadIfChanged
 * before it looks the key up. A setter formats its value and hands it to set, which records it
 * both in the merged view and in the pending map. flush rereads the file if needed, serializes the
 * merged view and swaps it in with replaceFile. Apart from set, the private members take no lock
 * and rely on their caller holding it.
 */
#include "engine/platform/UserDefault.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <pugixml.hpp>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"

namespace eng {

namespace {

constexpr const char* StoreFileName = "UserDefault.xml";

// Kinds whose value sits in a "value" attribute; "string" keeps it as element text.
bool isAttributeKind(const char* kind)
{
    // No setter here produces "long", but listing it lets such a value be read and written back
    // under its own kind: a long element with value 5 becomes the entry "long", "5" and is
    // serialized as a long element again.
    for (const char* known : {"int", "long", "float", "double", "boolean"}) {
        if (std::strcmp(kind, known) == 0)
            return true;
    }
    return false;
}

// The singleton may first be reached from the Java side's thread as well as the main one.
std::mutex instanceMutex;

// The last revision handed out by any store.
std::atomic<unsigned long> lastRevision{0};

// Each store locks only its own mutex, so the counter they share has to be atomic. It is raised
// before it is returned, so the first number handed out is 1.
unsigned long nextRevision()
{
    return ++lastRevision;
}

std::unique_ptr<UserDefault>& instanceSlot()
{
    // Built on first use, so it does not depend on the order in which globals are initialized. The
    // caller holds instanceMutex.
    static std::unique_ptr<UserDefault> instance;
    return instance;
}

std::string formatNumber(const char* format, double value)
{
    // Seventeen digits with sign, point and exponent take about 24 characters, so nothing is cut
    // off.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

bool writeAll(int descriptor, const char* data, std::size_t size)
{
    std::size_t written = 0;
    // write may take only part of the data, so the loop goes on from where it stopped: if 60 of
    // 100 bytes were taken, the next call offers the last 40. An interrupted call is repeated,
    // while a result of zero counts as failure because repeating it might not end.
    while (written < size) {
        const ssize_t result = ::write(descriptor, data + written, size - written);
        if (result < 0 && errno == EINTR)
            continue;
        if (result <= 0)
            return false;
        written += static_cast<std::size_t>(result);
    }
    return true;
}

bool syncDirectoryOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    // The slash stays in the directory name so that a file in the root gives "/" and not an empty
    // string. A path without a slash lies in the current directory.
    const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0)
        return false;
    const bool synced = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

} // namespace

bool UserDefault::FileStamp::operator==(const FileStamp& other) const
{
    if (exists != other.exists)
        return false;
    // Two missing files are equal whatever the other fields hold.
    return !exists || (device == other.device && inode == other.inode && size == other.size &&
                       modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec);
}

UserDefault& UserDefault::getInstance()
{
    std::lock_guard<std::mutex> lock(instanceMutex);
    std::unique_ptr<UserDefault>& instance = instanceSlot();
    if (!instance)
        instance = std::make_unique<UserDefault>(FileUtils::getInstance().getWritablePath() + StoreFileName);
    return *instance;
}

// Values not yet flushed go with the store, and references obtained earlier from getInstance must
// not be used afterwards.
void UserDefault::resetInstance()
{
    std::lock_guard<std::mutex> lock(instanceMutex);
    instanceSlot().reset();
}

// The file is not touched here: stampKnown_ starts false, so the first read, set or flush loads
// it.
UserDefault::UserDefault(std::string filePath) : path_(std::move(filePath)), revision_(nextRevision()) {}

// This does not check the file, so an outside change shows in the number once a getter, set or
// flush has read the file again.
unsigned long UserDefault::revision()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return revision_;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue)
{
    std::lock_guard<std::mutex> lock(mutex_);
    const Entry* entry = find(key);
    return entry ? textToBool(entry->text) : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue)
{
    std::lock_guard<std::mutex> lock(mutex_);
    const Entry* entry = find(key);
    return entry ? textToInt(entry->text) : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue)
{
    std::lock_guard<std::mutex> lock(mutex_);
    const Entry* entry = find(key);
    return entry ? textToFloat(entry->text) : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue)
{
    std::lock_guard<std::mutex> lock(mutex_);
    const Entry* entry = find(key);
    return entry ? textToDouble(entry->text) : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue)
{
    std::lock_guard<std::mutex> lock(mutex_);
    const Entry* entry = find(key);
    // The kind is not checked, so an int entry of 11 comes back as "11". The copy is made while
    // the lock is held, since another thread may replace the entry right after.
    return entry ? entry->text : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value)
{
    set(key, "boolean", value ? "true" : "false");
}

void UserDefault::setIntegerForKey(const std::string& key, int value)
{
    set(key, "int", std::to_string(value));
}

// Nine significant digits give back the same float when read: 0.1f is stored as "0.100000001".
void UserDefault::setFloatForKey(const std::string& key, float value)
{
    set(key, "float", formatNumber("%.9g", value));
}

// A double needs seventeen digits for the same round trip.
void UserDefault::setDoubleForKey(const std::string& key, double value)
{
    set(key, "double", formatNumber("%.17g", value));
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value)
{
    set(key, "string", value);
}

// The caller must hold the mutex for as long as it uses the pointer, because a reload clears
// entries_.
const UserDefault::Entry* UserDefault::find(const std::string& key)
{
    reloadIfChanged();
    const auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : &found->second;
}

void UserDefault::set(const std::string& key, const char* kind, std::string text)
{
    std::lock_guard<std::mutex> lock(mutex_);
    reloadIfChanged();
    Entry entry{kind, std::move(text)};
    entries_[key] = entry;
    // entries_ serves reads now; the pending copy is what lets the value survive a reload.
    pending_[key] = std::move(entry);
    // A foreign element of the same name has to go, or serialize would write the key twice.
    foreignEntries_.erase(key);
    revision_ = nextRevision();
}

bool UserDefault::flush()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // The other writer's changes are merged before the whole file is replaced; otherwise older
    // values would be written over them.
    reloadIfChanged();
    if (!replaceFile(serialize()))
        return false;
    pending_.clear();
    // With the stamp of the file just written, the next access does not parse our own output
    // again.
    stamp_ = stampOf(path_);
    stampKnown_ = true;
    return true;
}

UserDefault::FileStamp UserDefault::stampOf(const std::string& path)
{
    FileStamp stamp;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = status.st_dev;
    stamp.inode = status.st_ino;
    stamp.size = status.st_size;
    stamp.modified = status.st_mtim;
    return stamp;
}

void UserDefault::reloadIfChanged()
{
    const FileStamp current = stampOf(path_);
    if (stampKnown_ && current == stamp_)
        return;
    // The stamp dates from before the read. A write that lands during the read gives the file
    // another stamp, so the next access loads it again.
    stamp_ = current;
    stampKnown_ = true;
    revision_ = nextRevision();
    load();
    // Unflushed values win over the file: with a key set to 3 here and 5 in the file, reads give 3
    // and the next flush writes 3.
    for (const auto& [key, entry] : pending_) {
        entries_[key] = entry;
        foreignEntries_.erase(key);
    }
}

void UserDefault::load()
{
    entries_.clear();
    foreignEntries_.clear();
    if (!stamp_.exists)
        return;
    std::vector<unsigned char> contents;
    if (!FileUtils::readFile(path_, contents)) {
        logError("UserDefault: cannot read %s: %s", path_.c_str(), std::strerror(errno));
        return;
    }

    pugi::xml_document document;
    // By default pugixml drops text made of whitespace alone; the extra flag keeps it when it is
    // an element's only content, so a string of two spaces survives.
    const pugi::xml_parse_result parsed =
        document.load_buffer(contents.data(), contents.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    const pugi::xml_node map = document.child("map");
    // The root is checked too, since a well-formed document with another root holds no settings.
    // An empty file also ends up here. Both maps stay empty, and reloadIfChanged still adds the
    // pending values.
    if (!parsed || !map) {
        logError("UserDefault: %s is corrupt (%s); starting empty, a copy is kept as %s.corrupt",
                 path_.c_str(), parsed ? "no <map> root" : parsed.description(), path_.c_str());
        keepCorruptCopy(contents);
        return;
    }
    for (const pugi::xml_node element : map.children()) {
        if (element.type() != pugi::node_element)
            continue;
        const std::string name = element.attribute("name").value();
        if (name.empty()) {
            logError("UserDefault: %s holds a <%s> without a name; it is dropped", path_.c_str(), element.name());
            continue;
        }
        if (std::strcmp(element.name(), "string") == 0) {
            // When a name occurs twice among the readable kinds, the later element wins.
            entries_[name] = {"string", element.child_value()};
        } else if (isAttributeKind(element.name())) {
            entries_[name] = {element.name(), element.attribute("value").value()};
        } else {
            std::ostringstream text;
            // Raw format adds no indentation or line breaks to the saved text.
            element.print(text, "", pugi::format_raw);
            foreignEntries_[name] = text.str();
        }
    }
}

void UserDefault::keepCorruptCopy(const std::vector<unsigned char>& contents)
{
    const std::string copyPath = path_ + ".corrupt";
    const int descriptor = ::open(copyPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // A failed copy is only logged; the store can start empty without it.
    if (descriptor < 0 || !writeAll(descriptor, reinterpret_cast<const char*>(contents.data()), contents.size()))
        logError("UserDefault: cannot keep a copy of the corrupt store in %s", copyPath.c_str());
    if (descriptor >= 0)
        ::close(descriptor);
}

std::string UserDefault::serialize() const
{
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    declaration.append_attribute("standalone") = "yes";
    pugi::xml_node map = document.append_child("map");
    // The map is ordered by key, so the order of the elements does not depend on the order of the
    // sets.
    for (const auto& [key, entry] : entries_) {
        pugi::xml_node element = map.append_child(entry.kind.c_str());
        element.append_attribute("name") = key.c_str();
        if (entry.kind == "string")
            element.text() = entry.text.c_str();
        else
            element.append_attribute("value") = entry.text.c_str();
    }
    // The saved text is parsed back into nodes; set as element text, its angle brackets would be
    // escaped.
    for (const auto& [key, text] : foreignEntries_)
        map.append_buffer(text.data(), text.size());
    std::ostringstream out;
    document.save(out, "    ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

bool UserDefault::replaceFile(const std::string& contents)
{
    std::string temporary;
    const int descriptor = FileUtils::createTemporaryBeside(path_, temporary);
    if (descriptor < 0) {
        logError("UserDefault: cannot create a temporary file beside %s: %s", path_.c_str(), std::strerror(errno));
        return false;
    }
    // The data is synced before the rename, so that the store's name does not come to point at
    // contents that a crash could still lose.
    const bool written = writeAll(descriptor, contents.data(), contents.size()) && ::fsync(descriptor) == 0;
    // Closing is a separate step so that the descriptor is released even when writing failed.
    const bool closed = ::close(descriptor) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), path_.c_str()) != 0) {
        logError("UserDefault: cannot write %s: %s", path_.c_str(), std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename has already put the new contents in place, so a failure here is a warning and the
    // flush still succeeds.
    if (!syncDirectoryOf(path_))
        logWarning("UserDefault: cannot sync the directory of %s: %s", path_.c_str(), std::strerror(errno));
    return true;
}

} // namespace eng

#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Object.h"
#include "engine/base/RetainPtr.h"
#include "engine/base/Selectors.h"

namespace eng {
class Dictionary;
class HttpClient;
class HttpRequest;
class HttpResponse;
}

// Keeps the game's writable local directory, downloads configuration files into it, reads
// files and deletes the downloaded ones. Downloaded files take the place of packaged files
// of the same name, because the local directory comes first in the search paths.
// Main thread only.
class ZRFileUtils : public eng::Object {
public:
    static ZRFileUtils* getInstance();

    // Decides whether a downloaded body may take the file's place; false keeps the old file.
    using BodyCheck = std::function<bool(const std::vector<char>& body)>;

    // The engine's writable path, taken once at construction; always ends with "/".
    virtual const std::string& getLocalDirectory() const;
    // A directory without a trailing "/" gets one.
    virtual void setLocalDirectory(const std::string& directory);

    // Starts a GET of the URL (with the headers "ver: 11" and "from: orv") and returns at
    // once; the body is saved in the local directory under the file name. When done, the
    // target's callback runs on the main thread with an eng::Bool: true only when the whole
    // body is in the file. The body goes to a temporary file first and replaces the old file
    // in one rename, so a failed download leaves the old file whole. A body the check refuses
    // counts as a failed download and is never written.
    // A name that is not a plain file name (isPlainFileName) is refused: nothing is
    // sent, the callback runs at once with false and false comes back. The target is held
    // until its callback has run.
    bool saveFileWithUrl(const std::string& url, const std::string& fileName, eng::Object* target,
                         eng::ObjectSelector callback, BodyCheck check = nullptr);

    // Deletes every downloaded file of the directory, through the Java side.
    void removeAll(const std::string& directory);

    // The whole file, read through the engine's file lookup (the package too); empty when it
    // is missing.
    std::string getString(const std::string& path) const;

    // Percent-encodes every byte but the unreserved ones (letters, digits, "-._~"), for a
    // file name that goes into a URL.
    static std::string encodeUrlComponent(const std::string& text);
    // The one rule for a downloaded file's name, checked before the name opens, digests or
    // writes anything: not empty, not ".", no "..", no "/" or "\", no control characters.
    static bool isPlainFileName(const std::string& name);

private:
    struct Download {
        std::string fileName;
        eng::RetainPtr<eng::Object> target;
        eng::ObjectSelector callback = nullptr;
        BodyCheck check;
    };

    ZRFileUtils();

    void httpResponse(eng::HttpClient* client, eng::HttpResponse* response);
    // Writes the body next to the target and renames it over the target.
    bool writeWholeFile(const std::string& fileName, const std::vector<char>& body) const;
    static void finish(const Download& download, bool succeeded);

    std::string localDirectory_;
    std::unordered_map<const eng::HttpRequest*, Download> downloads_;
};

// Follows the keys through nested dictionaries: dictionaryForKeyPath(config, "property",
// "3", "generation_per_hour", nullptr). Null as soon as a key is missing or the value on the
// way is not a dictionary; with no keys, the dictionary itself.
eng::Object* dictionaryForKeyPath(eng::Dictionary* dictionary, ...) __attribute__((sentinel));

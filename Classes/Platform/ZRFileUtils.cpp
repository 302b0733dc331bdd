/*
 * Downloads files over HTTP into a local directory and reports each result to a target's callback.
 * saveFileWithUrl records a download under its request; httpResponse takes that record out, lets
 * the optional check judge the body and has writeWholeFile replace the old file. A refused name, a
 * failed request, a refused body and a failed write all reach the callback through finish as
 * false.
 */
#include "Platform/ZRFileUtils.h"

#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <utility>

#include "Platform/ZRAndroidUtils.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/platform/FileUtils.h"

namespace {

// The configuration version and distribution channel the download service expects.
const int ConfigurationVersion = 11;
const char* const Channel = "orv";

// Lets file names be appended directly: "/data/zr" becomes "/data/zr/", a directory already ending
// in a separator is unchanged, and an empty one becomes "/".
std::string withTrailingSeparator(std::string directory)
{
    if (directory.empty() || directory.back() != '/')
        directory += '/';
    return directory;
}

// write may take fewer bytes than offered: if 4 of 10 are written, the next round offers the
// remaining 6. An interrupted call is repeated; after another error errno is left for the caller.
bool writeAll(int descriptor, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(descriptor, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

ZRFileUtils* ZRFileUtils::getInstance()
{
    // Never deleted, so it stays a valid callback target for downloads still under way.
    static ZRFileUtils* instance = new ZRFileUtils();
    return instance;
}

ZRFileUtils::ZRFileUtils() : localDirectory_(withTrailingSeparator(eng::FileUtils::getInstance().getWritablePath()))
{
}

const std::string& ZRFileUtils::getLocalDirectory() const
{
    return localDirectory_;
}

void ZRFileUtils::setLocalDirectory(const std::string& directory)
{
    localDirectory_ = withTrailingSeparator(directory);
}

// The name is appended to the local directory, so separators and ".." are refused anywhere in it:
// "a..b" fails, "map.1.json" passes. The unsigned cast keeps UTF-8 bytes from 0x80 up from
// comparing as negative, and so as control characters.
bool ZRFileUtils::isPlainFileName(const std::string& name)
{
    if (name.empty() || name == "." || name.find("..") != std::string::npos)
        return false;
    for (const char character : name) {
        const auto byte = static_cast<unsigned char>(character);
        if (byte == '/' || byte == '\\' || byte < 0x20 || byte == 0x7f)
            return false;
    }
    return true;
}

// Works byte by byte: a space becomes "%20", and byte 0xC3 becomes "%C3" from digits 12 and 3. A
// "/" is escaped too, so this suits one component and not a whole URL.
std::string ZRFileUtils::encodeUrlComponent(const std::string& text)
{
    static const char* const hexDigits = "0123456789ABCDEF";
    std::string encoded;
    for (const char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')
            || (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
        if (unreserved) {
            encoded += character;
        } else {
            encoded += '%';
            encoded += hexDigits[byte >> 4];
            encoded += hexDigits[byte & 0x0F];
        }
    }
    return encoded;
}

// The result only says whether the download was started. For a refused name, finish has already
// run with false before this returns.
bool ZRFileUtils::saveFileWithUrl(const std::string& url, const std::string& fileName, eng::Object* target,
                                  eng::ObjectSelector callback, BodyCheck check)
{
    Download download{fileName, target, callback, std::move(check)};
    if (!isPlainFileName(fileName)) {
        eng::logError("saveFileWithUrl: refused the file name \"%s\": not a plain name", fileName.c_str());
        finish(download, false);
        return false;
    }
    eng::HttpRequest* request = eng::HttpRequest::create();
    request->setRequestType(eng::HttpRequest::Type::Get);
    request->setUrl(url);
    char versionHeader[32];
    std::snprintf(versionHeader, sizeof versionHeader, "ver: %d", ConfigurationVersion);
    char channelHeader[32];
    std::snprintf(channelHeader, sizeof channelHeader, "from: %s", Channel);
    request->setHeaders({versionHeader, channelHeader});
    request->setResponseCallback(this, eng::selector(&ZRFileUtils::httpResponse));
    // Recorded before the request is sent, so httpResponse finds the entry however soon the reply
    // comes.
    downloads_[request] = std::move(download);
    eng::HttpClient::getInstance()->send(request);
    return true;
}

void ZRFileUtils::httpResponse(eng::HttpClient* /*client*/, eng::HttpResponse* response)
{
    const auto found = downloads_.find(response->getHttpRequest());
    if (found == downloads_.end()) {
        eng::logError("saveFileWithUrl: a reply for no download of ours");
        return;
    }
    // Taken out first: the callback may start the next download.
    const Download download = std::move(found->second);
    downloads_.erase(found);

    if (!response->isSucceed()) {
        eng::logError("下载文件失败！");
        finish(download, false);
        return;
    }
    const std::vector<char>& body = response->getResponseData();
    if (download.check && !download.check(body)) {
        eng::logError("saveFileWithUrl: the body of %s was refused; the old file stays", download.fileName.c_str());
        finish(download, false);
        return;
    }
    finish(download, writeWholeFile(download.fileName, body));
}

// Writes a temporary file and renames it over the target, so a reader sees the old contents or the
// complete new ones. The temporary lies beside the target because rename cannot cross file
// systems.
bool ZRFileUtils::writeWholeFile(const std::string& fileName, const std::vector<char>& body) const
{
    const std::string path = localDirectory_ + fileName;
    std::string temporary;
    const int descriptor = eng::FileUtils::createTemporaryBeside(path, temporary);
    if (descriptor < 0) {
        eng::logError("saveFileWithUrl: cannot create a file in %s: %s", localDirectory_.c_str(), std::strerror(errno));
        return false;
    }
    // Holds the first failure, since later calls may overwrite errno. The descriptor is closed
    // either way, but the rename happens only while this is still 0.
    int error = 0;
    if (!writeAll(descriptor, body.data(), body.size()) || ::fsync(descriptor) != 0)
        error = errno;
    if (::close(descriptor) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error == 0)
        return true;
    eng::logError("saveFileWithUrl: cannot write %s: %s", path.c_str(), std::strerror(error));
    ::unlink(temporary.c_str());
    return false;
}

void ZRFileUtils::finish(const Download& download, bool succeeded)
{
    eng::Object* target = download.target.get();
    if (target && download.callback)
        (target->*download.callback)(eng::Bool::create(succeeded));
}

void ZRFileUtils::removeAll(const std::string& directory)
{
    ZRAndroidUtils::deleteAllFile(directory.c_str());
}

std::string ZRFileUtils::getString(const std::string& path) const
{
    return eng::FileUtils::getInstance().getStringFromFile(path);
}

// Follows the keys down nested dictionaries: with "a", "b" it returns what the dictionary under
// "a" holds for "b". The list must end with a null pointer, the only end mark va_arg can see. A
// missing key, or a non-dictionary with keys still to follow, gives null; no keys at all give the
// dictionary itself.
eng::Object* dictionaryForKeyPath(eng::Dictionary* dictionary, ...)
{
    va_list keys;
    va_start(keys, dictionary);
    eng::Object* current = dictionary;
    for (const char* key = va_arg(keys, const char*); key && current; key = va_arg(keys, const char*)) {
        auto* level = dynamic_cast<eng::Dictionary*>(current);
        current = level ? level->objectForKey(key) : nullptr;
    }
    va_end(keys);
    return current;
}

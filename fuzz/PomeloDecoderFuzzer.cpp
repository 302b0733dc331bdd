// libFuzzer target for everything the client does with bytes from the server before they
// reach the game: package reassembly, message decoding, the handshake's route dictionary
// and the JSON bodies. The input is a server-to-client byte stream.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <jansson.h>

#include "pomelo/PomeloLog.h"
#include "pomelo/PomeloMessage.h"
#include "pomelo/PomeloPackage.h"
#include "pomelo/PomeloRouteDictionary.h"

namespace {

constexpr size_t kFuzzMaxBody = 64 * 1024;

void quiet(pomelo::LogLevel, const char*) {}

void parseJson(const std::string& text)
{
    json_error_t error;
    json_decref(json_loadb(text.data(), text.size(), JSON_DECODE_ANY, &error));
}

void handle(const pomelo::Package& package, pomelo::RouteDictionary& dictionary)
{
    switch (package.type) {
    case pomelo::PackageType::Handshake: {
        json_error_t error;
        json_t* reply = json_loadb(package.body.data(), package.body.size(), 0, &error);
        dictionary.load(json_object_get(reply, "sys"));
        json_decref(reply);
        break;
    }
    case pomelo::PackageType::Data: {
        pomelo::Message message;
        std::string error;
        if (!pomelo::decodeMessage(package.body, message, error))
            break;
        if (message.compressedRoute)
            dictionary.routeForCode(message.routeCode);
        parseJson(message.body);
        // What decodes must survive encoding and decoding again unchanged (the bytes may
        // differ: an id can arrive with redundant groups).
        std::string again;
        pomelo::Message decoded;
        if (pomelo::encodeMessage(message, again) &&
            (!pomelo::decodeMessage(again, decoded, error) || decoded.type != message.type ||
             decoded.id != message.id || decoded.route != message.route ||
             decoded.routeCode != message.routeCode || decoded.body != message.body))
            std::abort();
        break;
    }
    case pomelo::PackageType::Kick:
        parseJson(package.body);
        break;
    case pomelo::PackageType::HandshakeAck:
    case pomelo::PackageType::Heartbeat:
        break;
    }
}

std::vector<pomelo::Package> readAll(pomelo::PackageReader& reader)
{
    std::vector<pomelo::Package> packages;
    pomelo::Package package;
    while (reader.next(package))
        packages.push_back(package);
    return packages;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pomelo::setLogSink(quiet);
    const char* bytes = reinterpret_cast<const char*>(data);

    // The same stream read whole and in uneven pieces must give the same packages.
    pomelo::PackageReader whole(kFuzzMaxBody);
    whole.append(bytes, size);
    const std::vector<pomelo::Package> expected = readAll(whole);

    pomelo::PackageReader pieces(kFuzzMaxBody);
    std::vector<pomelo::Package> packages;
    static const size_t kSteps[] = {1, 2, 3, 5, 8, 13};
    for (size_t offset = 0, step = 0; offset < size; ++step) {
        const size_t length = std::min(kSteps[step % 6], size - offset);
        pieces.append(bytes + offset, length);
        offset += length;
        for (pomelo::Package& package : readAll(pieces))
            packages.push_back(std::move(package));
    }
    if (packages.size() != expected.size() || whole.failed() != pieces.failed())
        std::abort();

    pomelo::RouteDictionary dictionary;
    for (size_t i = 0; i < packages.size(); ++i) {
        if (packages[i].type != expected[i].type || packages[i].body != expected[i].body)
            std::abort();
        handle(packages[i], dictionary);
    }
    return 0;
}

/*
 * Compares the game's MD5 with OpenSSL's on the same 64 MiB message, then measures the smaller
 * case of a 1 MiB file in three parts: digest alone, file read alone, and MDFile on the file by
 * name. The message is generated once and shared, and the scratch file holds its first 1 MiB. The
 * OpenSSL case is skipped if the library is absent or its digest disagrees, and the file cases if
 * the scratch file could not be written.
 */
#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Activity/md5.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

constexpr std::size_t MessageSize = 64u << 20;

const std::vector<unsigned char>& message()
{
    static const std::vector<unsigned char> bytes = [] {
        std::vector<unsigned char> filled(MessageSize);
        std::uint32_t seed = 1;
        // A linear congruential generator gives the same bytes on each run. The product wraps at
        // 32 bits, and the top byte is taken because the low bits of such a generator repeat
        // quickly; the lowest one merely alternates. From seed 1 the first state is 1015568748,
        // whose top byte is 60.
        for (unsigned char& byte : filled) {
            seed = seed * 1664525u + 1013904223u;
            byte = static_cast<unsigned char>(seed >> 24);
        }
        return filled;
    }();
    return bytes;
}

void ourDigest(const std::vector<unsigned char>& bytes, unsigned char digest[16])
{
    MD5_CTX context;
    MD5Init(&context);
    MD5Update(&context, bytes.data(), bytes.size());
    MD5Final(digest, &context);
}

// OpenSSL's one-shot MD5, loaded at run time so that only this comparison depends on it.
using OpenSslMd5 = unsigned char* (*)(const unsigned char* data, std::size_t size, unsigned char* digest);

OpenSslMd5 openSslMd5()
{
    // The lookup runs once and its result is kept, a null included. The library is not closed
    // again, since that could leave the stored function pointer dangling.
    static const OpenSslMd5 function = [] {
        void* library = dlopen("libcrypto.so.3", RTLD_NOW | RTLD_LOCAL);
        return library ? reinterpret_cast<OpenSslMd5>(dlsym(library, "MD5")) : nullptr;
    }();
    return function;
}

void BM_MD5Update64MiB(benchmark::State& state)
{
    const std::vector<unsigned char>& bytes = message();
    unsigned char digest[16];
    for (auto _ : state) {
        ourDigest(bytes, digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_MD5Update64MiB)->Unit(benchmark::kMillisecond);

void BM_OpenSslMD5_64MiB(benchmark::State& state)
{
    const OpenSslMd5 md5 = openSslMd5();
    if (!md5) {
        state.SkipWithError("libcrypto.so.3 or its MD5 is not available");
        return;
    }
    const std::vector<unsigned char>& bytes = message();
    unsigned char expected[16];
    unsigned char digest[16];
    // Both digests are compared before timing starts, so the two throughput figures stand for the
    // same result on the same input.
    ourDigest(bytes, expected);
    md5(bytes.data(), bytes.size(), digest);
    if (std::memcmp(expected, digest, sizeof digest) != 0) {
        state.SkipWithError("OpenSSL's digest differs from ours");
        return;
    }
    for (auto _ : state) {
        md5(bytes.data(), bytes.size(), digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_OpenSslMD5_64MiB)->Unit(benchmark::kMillisecond);

// A configuration file's size: the version check digests every verified file at start.
constexpr std::size_t FileSize = 1u << 20;

void BM_MD5Update1MiB(benchmark::State& state)
{
    // The copy is made before the loop, so the timed part is the digest alone.
    const std::vector<unsigned char> bytes(message().begin(), message().begin() + FileSize);
    unsigned char digest[16];
    for (auto _ : state) {
        ourDigest(bytes, digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_MD5Update1MiB)->Unit(benchmark::kMicrosecond);

// A scratch directory holding one 1 MiB file, made the only search path while it lives.
class ScratchFile {
public:
    ScratchFile()
    {
        // mkdtemp writes the chosen name over the X characters, so the pattern has to be a
        // writable array and not a string literal.
        char pattern[] = "/tmp/zr-bench-md5-XXXXXX";
        if (!::mkdtemp(pattern))
            return;
        directory_ = pattern;
        std::FILE* file = std::fopen((directory_ + "/" + name()).c_str(), "wb");
        if (!file)
            return;
        ready_ = std::fwrite(message().data(), 1, FileSize, file) == FileSize;
        // Buffered bytes may reach the disk only at fclose, so its result counts too. It stands
        // first in the condition so that the file is closed even after a short write.
        ready_ = std::fclose(file) == 0 && ready_;
        eng::FileUtils::getInstance().setSearchPaths({directory_});
    }
    ~ScratchFile()
    {
        // The file has to go before the directory, as rmdir removes only an empty one. Resetting
        // FileUtils then drops the search path that pointed there.
        std::remove((directory_ + "/" + name()).c_str());
        ::rmdir(directory_.c_str());
        eng::FileUtils::resetInstance();
    }
    // A copy would delete the same directory a second time, possibly while the first object is
    // still in use.
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    bool ready() const { return ready_; }
    static const char* name() { return "one-mebibyte.plist"; }

private:
    std::string directory_;
    bool ready_ = false;
};

void BM_FileUtilsGetFileData1MiB(benchmark::State& state)
{
    const ScratchFile file;
    if (!file.ready()) {
        state.SkipWithError("cannot write the scratch file");
        return;
    }
    for (auto _ : state) {
        // A new vector is filled on each pass, so its allocation is part of the figure.
        std::vector<unsigned char> data = eng::FileUtils::getInstance().getFileData(ScratchFile::name());
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * FileSize));
}
BENCHMARK(BM_FileUtilsGetFileData1MiB)->Unit(benchmark::kMicrosecond);

void BM_MDFile1MiB(benchmark::State& state)
{
    const ScratchFile file;
    if (!file.ready()) {
        state.SkipWithError("cannot write the scratch file");
        return;
    }
    // MDFile logs each file's length; keep the figures readable.
    const eng::LogSink previous = eng::setLogSink([](eng::LogLevel, const std::string&) {});
    for (auto _ : state)
        benchmark::DoNotOptimize(MDFile(ScratchFile::name()));
    // The sink is process-wide, so the previous one is put back for whatever runs next.
    eng::setLogSink(previous);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * FileSize));
}
BENCHMARK(BM_MDFile1MiB)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

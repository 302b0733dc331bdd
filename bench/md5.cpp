#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Activity/md5.h"

namespace {

constexpr std::size_t MessageSize = 64u << 20;

const std::vector<unsigned char>& message()
{
    static const std::vector<unsigned char> bytes = [] {
        std::vector<unsigned char> filled(MessageSize);
        std::uint32_t seed = 1;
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

} // namespace

BENCHMARK_MAIN();

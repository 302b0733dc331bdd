#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// Every test process gets a data directory of its own, so the default writable directory (and
// the key-value store in it) never lands in the user's home and parallel test processes never
// share one file.
int main(int argc, char** argv)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "zr-test-XXXXXX").string();
    const char* dataHome = mkdtemp(pattern.data());
    if (!dataHome) {
        std::fprintf(stderr, "cannot make a data directory for the tests\n");
        return 1;
    }
    setenv("XDG_DATA_HOME", dataHome, 1);

    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();

    std::error_code ignored;
    std::filesystem::remove_all(dataHome, ignored);
    return result;
}

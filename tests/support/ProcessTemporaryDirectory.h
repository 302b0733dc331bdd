#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// A directory of this test process's own in the system's temporary folder, made on first use
// and removed when the process ends. Files a test hands to a helper program go there, so test
// processes of different build trees running at once never overwrite each other's. Empty
// when it cannot be made.
inline const std::string& processTemporaryDirectory()
{
    struct Directory {
        Directory()
        {
            std::error_code error;
            std::string pattern = (std::filesystem::temp_directory_path(error) / "zr-process-XXXXXX").string();
            if (!error && mkdtemp(pattern.data()))
                path = pattern;
        }
        ~Directory()
        {
            std::error_code ignored;
            if (!path.empty())
                std::filesystem::remove_all(path, ignored);
        }
        std::string path;
    };
    static const Directory directory;
    return directory.path;
}

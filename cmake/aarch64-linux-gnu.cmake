# 64-bit ARM Linux (the phone's processor) with Debian's cross compiler and the arm64 builds of
# the libraries (multiarch, scripts/deps arm64). Programs built here run on this machine through
# qemu-user, which CTest and the test discovery call by themselves.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# Finds the libraries and package files under /usr/lib/aarch64-linux-gnu, not the machine's own.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)

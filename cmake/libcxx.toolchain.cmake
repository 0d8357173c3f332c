# clang with libc++, the C++ library the device has, on this machine: the library, its core
# and their unit tests are built and run against it.
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
# The aligned operator new needs iOS 11, and clang makes it unavailable for an iOS 8 target.
# Without it libc++ does not refer to it, as on the device; a new of an over-aligned type,
# which the device build would refuse, is an error here too.
set(CMAKE_CXX_FLAGS_INIT "-stdlib=libc++ -fno-aligned-allocation -Werror=over-aligned")

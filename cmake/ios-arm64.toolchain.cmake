# Device build: arm64 iOS 8 and later, with libc++. Only the library is built; the simulated
# device, tests and benchmarks are for the build machine. On Linux (cmake/ios/Linux.cmake)
# the compiler is clang, the linker ld64.lld, and Apple's public headers come from a package
# fetched once into a cache; on a Mac, Xcode's toolchain and SDK serve
# (cmake/DeviceBuildCheck.cmake says what is missing, before project()).
set(CMAKE_SYSTEM_NAME iOS)
set(CMAKE_OSX_ARCHITECTURES arm64)
set(CMAKE_OSX_DEPLOYMENT_TARGET 8.0)
set(VELMUTE_BUILD_SIM OFF CACHE BOOL "" FORCE)
if(CMAKE_HOST_SYSTEM_NAME STREQUAL "Darwin")
  set(CMAKE_XCODE_ATTRIBUTE_ONLY_ACTIVE_ARCH NO)
  set(CMAKE_CXX_FLAGS_INIT "-stdlib=libc++")
else()
  include("${CMAKE_CURRENT_LIST_DIR}/ios/Linux.cmake")
endif()

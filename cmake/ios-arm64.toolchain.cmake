# Device build: arm64 iOS 8 and later with Apple's clang and libc++. Only the library is
# built; the simulated device, tests and benchmarks are Linux-only. It needs a Mac with
# Xcode: DeviceBuildCheck.cmake says so, before project(), anywhere else.
set(CMAKE_SYSTEM_NAME iOS)
set(CMAKE_OSX_ARCHITECTURES arm64)
set(CMAKE_OSX_DEPLOYMENT_TARGET 8.0)
set(CMAKE_XCODE_ATTRIBUTE_ONLY_ACTIVE_ARCH NO)
set(CMAKE_CXX_FLAGS_INIT "-stdlib=libc++")
set(VELMUTE_BUILD_SIM OFF CACHE BOOL "" FORCE)

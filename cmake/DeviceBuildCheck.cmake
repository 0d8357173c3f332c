# The device build (cmake --preset ios) stops here, before project(), when something it
# needs is missing: with one message saying what and how to get it, rather than the same
# message followed by CMake's own errors about the compilers it then could not set. On Linux
# that is the toolchain file's own check (cmake/ios/Linux.cmake, which project() reads
# again); on a Mac, Xcode's iOS SDK.
if(NOT CMAKE_TOOLCHAIN_FILE MATCHES "ios-arm64\\.toolchain\\.cmake$")
  return()
endif()
if(NOT CMAKE_HOST_SYSTEM_NAME STREQUAL "Darwin")
  include("${CMAKE_CURRENT_LIST_DIR}/ios/Linux.cmake")
  return()
endif()
execute_process(COMMAND xcrun --sdk iphoneos --show-sdk-path
  RESULT_VARIABLE _velmute_no_sdk OUTPUT_QUIET ERROR_QUIET)
if(NOT _velmute_no_sdk EQUAL 0)
  message(FATAL_ERROR
    "The device build needs Xcode and its iOS SDK on a Mac, and xcrun finds no iOS SDK "
    "(xcrun --sdk iphoneos --show-sdk-path). On Linux, cmake --preset ios needs no SDK.")
endif()

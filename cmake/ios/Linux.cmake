# The device build on Linux: Debian's clang, ld64.lld and libc++ headers, with Apple's
# public headers as the sysroot. Each thing missing stops the configure with one message
# naming it and the command that installs it.
include("${CMAKE_CURRENT_LIST_DIR}/AppleHeaders.cmake")

# The tools are looked for on PATH and in LLVM's own folder (Debian's puts the unversioned
# names there): VELMUTE_LLVM_BIN in the environment names another.
if(DEFINED ENV{VELMUTE_LLVM_BIN})
  set(_llvm_bin "$ENV{VELMUTE_LLVM_BIN}")
else()
  set(_llvm_bin /usr/lib/llvm-14/bin)
endif()
function(_velmute_device_tool variable package)
  find_program(${variable} NAMES ${ARGN} HINTS "${_llvm_bin}" NO_CACHE NO_CMAKE_SYSTEM_PATH NO_CMAKE_PATH
               NO_CMAKE_ENVIRONMENT_PATH)
  if(NOT ${variable})
    list(GET ARGN 0 _name)
    message(FATAL_ERROR "device build: ${_name} is not installed; install it with: "
                        "sudo apt-get install -y ${package} (make test installs it)")
  endif()
  set(${variable} "${${variable}}" PARENT_SCOPE)
endfunction()
_velmute_device_tool(_clang clang clang clang-14)
_velmute_device_tool(_clangxx clang clang++ clang++-14)
_velmute_device_tool(VELMUTE_LD64 lld ld64.lld ld64.lld-14)
_velmute_device_tool(VELMUTE_LLVM_OTOOL llvm llvm-otool llvm-otool-14)
_velmute_device_tool(VELMUTE_LLVM_NM llvm llvm-nm llvm-nm-14)
_velmute_device_tool(VELMUTE_LLVM_OBJDUMP llvm llvm-objdump llvm-objdump-14)
_velmute_device_tool(VELMUTE_LLVM_CXXFILT llvm llvm-cxxfilt llvm-cxxfilt-14)
if(NOT EXISTS /usr/include/c++/v1/__config AND NOT EXISTS /usr/lib/llvm-14/include/c++/v1/__config)
  message(FATAL_ERROR "device build: libc++'s headers are not installed; install them with: "
                      "sudo apt-get install -y libc++-dev libc++abi-dev (make test installs them)")
endif()

if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(_cache "$ENV{XDG_CACHE_HOME}/velmute")
else()
  set(_cache "$ENV{HOME}/.cache/velmute")
endif()
execute_process(
  COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/fetch-apple-headers.sh" "${_cache}"
          "${VELMUTE_APPLE_HEADERS_PACKAGE}" "${VELMUTE_APPLE_HEADERS_VERSION}" "${VELMUTE_APPLE_HEADERS_SHA256}"
  OUTPUT_VARIABLE VELMUTE_APPLE_HEADERS OUTPUT_STRIP_TRAILING_WHITESPACE
  ERROR_VARIABLE _why ERROR_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE _failed)
if(_failed)
  message(FATAL_ERROR "${_why}")
endif()

set(CMAKE_C_COMPILER "${_clang}")
set(CMAKE_CXX_COMPILER "${_clangxx}")
set(CMAKE_C_COMPILER_TARGET arm64-apple-ios8.0)
set(CMAKE_CXX_COMPILER_TARGET arm64-apple-ios8.0)
set(CMAKE_OSX_SYSROOT "${VELMUTE_APPLE_HEADERS}/iPhoneOS-headers")
# A declaration newer than iOS 8 is an error, not a crash at load on an older phone.
set(CMAKE_C_FLAGS_INIT "-Werror=unguarded-availability")
set(CMAKE_CXX_FLAGS_INIT "-stdlib=libc++ -Werror=unguarded-availability")
# clang passes ld64's arguments only to a linker it believes new enough (-platform_version);
# -adhoc_codesign: a phone loads no library without a code signature.
set(_link "--ld-path=${VELMUTE_LD64} -mlinker-version=705 -Wl,-adhoc_codesign")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${_link}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${_link}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${_link}")
# The link stubs are ours (cmake/ios/write-stubs.sh); nothing is looked up on this machine.
set(CMAKE_FIND_ROOT_PATH "${VELMUTE_APPLE_HEADERS}/iPhoneOS-headers")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(VELMUTE_DEVICE_BUILD_ON_LINUX ON)
# CMake's compiler checks link no program: the stubs are made later, by the build.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

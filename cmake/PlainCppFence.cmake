# velmute_plain_cpp(<target> FOLDERS <folder>... [LINKS <target>...])
#
# Builds <target> as plain C++ that never talks to the runtime: it compiles against a folder
# that holds only the named folders of Velmute/ (its own first), so an include of anything
# else fails the build: our binding (objc/) and the host's declarations are not there, and
# the runtime's own headers, which the compiler's include folders may hold (GCC's holds the
# GNU runtime's objc/), are shadowed by headers that stop the build. LINKS are plain C++
# targets of the same kind it builds on: linked, but their include path (the whole source
# tree) is left to its users.
function(velmute_plain_cpp target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;LINKS")
  set(view "${CMAKE_CURRENT_BINARY_DIR}/include")
  file(MAKE_DIRECTORY "${view}/Velmute")
  file(REMOVE "${view}/host/MessageTypes.hpp")  # linked here by earlier builds
  foreach(folder IN LISTS arg_FOLDERS)
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/Velmute/${folder}" "${view}/Velmute/${folder}" SYMBOLIC)
  endforeach()
  set(runtime_headers objc/objc.h objc/runtime.h objc/message.h)
  foreach(dir IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
    file(GLOB found RELATIVE "${dir}" "${dir}/objc/*.h")
    list(APPEND runtime_headers ${found})
  endforeach()
  list(REMOVE_DUPLICATES runtime_headers)
  foreach(header IN LISTS runtime_headers)
    file(CONFIGURE OUTPUT "${view}/${header}"
         CONTENT "#error \"<${header}> in ${target}: plain C++ that never talks to the runtime\"\n")
  endforeach()
  target_include_directories(${target} PRIVATE "${view}" INTERFACE ${PROJECT_SOURCE_DIR})
  foreach(link IN LISTS arg_LINKS)
    target_link_libraries(${target} PRIVATE $<LINK_ONLY:${link}> INTERFACE ${link})
  endforeach()
  target_link_libraries(${target} PRIVATE velmute_warnings)
endfunction()

# The simulated host is assembled from units: each unit is an OBJECT library compiled once,
# and each host library is a set of units linked together. A host that lacks a class or a
# method is the full host without that unit, never a rebuild of the sources.
#
#   sim_host_unit(<unit> SOURCES <files...> [OPTIONAL | STAND_IN])
#     Host code as an OBJECT library (target sim_host_unit_<unit>), built against Foundation
#     with the folders of its sources on the include path of every host that links it.
#     Every host links a plain unit; the full host also links each OPTIONAL one; a STAND_IN
#     unit is linked only by the variants that name it in WITH (it stands in for a removed
#     unit, e.g. the same class under another name).
#
#   sim_add_host_variant(<name> [WITHOUT <units...>] [WITH <units...>] [LACKS <selectors...>])
#     libWeChatHost-<name>.so (target wechat_host_<name>): the full host's units minus
#     WITHOUT (OPTIONAL units), plus WITH (STAND_IN units). sim_host_variant() in it
#     returns "<name>". LACKS names the selectors of Velmute's hook rows this host gives no
#     place to (their class or method is missing), which its hook report shows not installed;
#     VelmuteViewController among them says the host holds another party's class of that
#     name, so the plugin manager receives no registration.
#     This line is the whole declaration: the tests run on every variant it declares (the
#     global property SIM_HOST_VARIANTS lists them, in declaration order).
#
# The full host is libWeChatHost.so (target wechat_host); sim_host_variant() says "full".
# Link sets are resolved once the whole project is read, so units may be declared in any
# folder, before or after the variants. A unit whose class a variant removes (a category on
# it) must be removed with it: the link reports the missing class otherwise.

# Set by sim/CMakeLists.txt before it includes this file.
if(NOT TARGET sim_objc)
  message(FATAL_ERROR "HostUnits.cmake needs the sim_objc target")
endif()

set(_SIM_HOST_VARIANT_TEMPLATE "${CMAKE_CURRENT_LIST_DIR}/host/sim_host_variant.c.in")

function(sim_host_unit unit)
  cmake_parse_arguments(PARSE_ARGV 1 arg "OPTIONAL;STAND_IN" "" "SOURCES")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_SOURCES)
    message(FATAL_ERROR "sim_host_unit(${unit}): expected SOURCES <files...> [OPTIONAL | STAND_IN]")
  endif()
  if(arg_OPTIONAL AND arg_STAND_IN)
    message(FATAL_ERROR "sim_host_unit(${unit}): a unit is OPTIONAL or a STAND_IN, not both")
  endif()
  set(target sim_host_unit_${unit})
  if(TARGET ${target})
    message(FATAL_ERROR "sim_host_unit(${unit}): declared twice")
  endif()
  if(arg_OPTIONAL)
    set(kind optional)
  elseif(arg_STAND_IN)
    set(kind stand_in)
  else()
    set(kind always)
  endif()

  add_library(${target} OBJECT ${arg_SOURCES})
  set(dirs)
  foreach(source IN LISTS arg_SOURCES)
    get_filename_component(dir "${source}" DIRECTORY BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND dirs "${dir}")
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  target_include_directories(${target} PUBLIC ${dirs})
  target_link_libraries(${target} PUBLIC sim_objc)
  set_target_properties(${target} PROPERTIES SIM_HOST_UNIT_KIND ${kind})
  set_property(GLOBAL APPEND PROPERTY SIM_HOST_UNITS ${unit})
endfunction()

# One shared library of host units; the units are attached later by _sim_link_host_units.
function(_sim_add_host_library target output variant)
  set(source "${CMAKE_CURRENT_BINARY_DIR}/sim_host_variant_${variant}.c")
  set(SIM_HOST_VARIANT_NAME "${variant}")
  configure_file("${_SIM_HOST_VARIANT_TEMPLATE}" "${source}" @ONLY)
  add_library(${target} SHARED "${source}")
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${output} LINKER_LANGUAGE C)
  target_link_libraries(${target} PUBLIC sim_objc)
  # A unit that needs a class no unit defines fails here, not when a program loads it.
  target_link_options(${target} PRIVATE "LINKER:--no-undefined")
  set_property(GLOBAL APPEND PROPERTY SIM_HOST_LIBRARIES ${target})
  get_property(deferred GLOBAL PROPERTY _SIM_HOST_LINK_DEFERRED)
  if(NOT deferred)
    set_property(GLOBAL PROPERTY _SIM_HOST_LINK_DEFERRED TRUE)
    cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _sim_link_host_units)
  endif()
endfunction()

function(sim_add_host_variant name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "WITHOUT;WITH;LACKS")
  if(arg_UNPARSED_ARGUMENTS OR name STREQUAL "" OR name STREQUAL "full")
    message(FATAL_ERROR "sim_add_host_variant(${name}): expected a name other than full, then WITHOUT/WITH <units...> and LACKS <selectors...>")
  endif()
  _sim_add_host_library(wechat_host_${name} WeChatHost-${name} ${name})
  set_target_properties(wechat_host_${name} PROPERTIES
    SIM_HOST_WITHOUT "${arg_WITHOUT}" SIM_HOST_WITH "${arg_WITH}" SIM_HOST_LACKS "${arg_LACKS}")
  set_property(GLOBAL APPEND PROPERTY SIM_HOST_VARIANTS ${name})
endfunction()

function(_sim_check_units library role wanted units)
  foreach(unit IN LISTS units)
    if(NOT TARGET sim_host_unit_${unit})
      message(FATAL_ERROR "${library}: ${role} names ${unit}, which no sim_host_unit declares")
    endif()
    get_target_property(kind sim_host_unit_${unit} SIM_HOST_UNIT_KIND)
    if(NOT kind STREQUAL wanted)
      message(FATAL_ERROR "${library}: ${role} names ${unit}, which is not ${wanted} (it is ${kind})")
    endif()
  endforeach()
endfunction()

function(_sim_link_host_units)
  get_property(units GLOBAL PROPERTY SIM_HOST_UNITS)
  get_property(libraries GLOBAL PROPERTY SIM_HOST_LIBRARIES)
  foreach(library IN LISTS libraries)
    get_target_property(without ${library} SIM_HOST_WITHOUT)
    get_target_property(with ${library} SIM_HOST_WITH)
    if(NOT without)
      set(without)
    endif()
    if(NOT with)
      set(with)
    endif()
    _sim_check_units(${library} WITHOUT optional "${without}")
    _sim_check_units(${library} WITH stand_in "${with}")
    set(linked)
    foreach(unit IN LISTS units)
      get_target_property(kind sim_host_unit_${unit} SIM_HOST_UNIT_KIND)
      if(kind STREQUAL always OR (kind STREQUAL optional AND NOT unit IN_LIST without) OR unit IN_LIST with)
        list(APPEND linked sim_host_unit_${unit})
      endif()
    endforeach()
    # PUBLIC: programs linking a host see its headers; only the host itself gets the objects.
    target_link_libraries(${library} PUBLIC ${linked})
  endforeach()
endfunction()

# The full host.
_sim_add_host_library(wechat_host WeChatHost full)

# VELMUTE_SANITIZERS applies to every target so the library, the simulated host and the
# tests share one instrumented process.
if(VELMUTE_SANITIZERS)
  list(JOIN VELMUTE_SANITIZERS "," _velmute_sanitize)
  add_compile_options(-fsanitize=${_velmute_sanitize} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${_velmute_sanitize})
endif()

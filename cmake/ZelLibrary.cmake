# zel_add_library(<name> DEPENDS <targets...>)
# Builds src/<name> into the static library zel_<name> from every source below it.
function(zel_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(zel_${name} STATIC ${sources})
  target_include_directories(zel_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(zel_${name} PUBLIC ${ARG_DEPENDS})
endfunction()

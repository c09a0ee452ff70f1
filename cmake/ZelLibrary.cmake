# zel_add_library(<name> DEPENDS <targets...>)
# Builds src/<name> into the static library zel_<name> from every source below it.
function(zel_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(zel_${name} STATIC ${sources})
  target_include_directories(zel_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(zel_${name} PUBLIC ${ARG_DEPENDS})
  zel_build_faster(zel_${name})
endfunction()

# zel_build_faster(<target> [<extra precompiled headers>...])
# With ZEL_FAST_BUILD (the test preset), the target compiles its sources about a dozen to a unit, on
# one precompiled header of the standard, Qt (and, for tests, GoogleTest) headers most of them
# include: a cold sanitized build otherwise spends most of its time parsing and instantiating those
# headers again for every file. Files whose file-level names (the helpers each keeps in its anonymous
# namespace) meet are kept in different units, so that no source needs to know it shares one.
set(ZEL_PCH_HEADERS
    <algorithm> <array> <cmath> <functional> <map> <memory> <optional> <set> <string> <vector>
    <QtCore/QString> <QtCore/QStringList> <QtCore/QHash> <QtCore/QDir> <QtCore/QFile> <QtCore/QFileInfo>
    <QtCore/QRegularExpression> <QtCore/QTimer> <QtGui/QPainter> <QtWidgets/QApplication> <QtWidgets/QWidget>
    <QtWidgets/QLabel> <QtWidgets/QPushButton> <QtWidgets/QVBoxLayout> <QtWidgets/QHBoxLayout>
    <QtWidgets/QLineEdit> <QtWidgets/QComboBox> <QtWidgets/QCheckBox> <QtWidgets/QTabWidget>
    <QtWidgets/QDialog>)
set(ZEL_UNITY_SIZE 12)

# The names a source declares at file level (lines that start in the first column): types, aliases,
# functions, variables, using-declarations, matchers and macros. A name taken for another is harmless:
# it only keeps two files apart.
function(zel_file_level_names file names_var kinds_var)
  file(STRINGS ${file} lines REGEX "^([A-Za-z_]|#define )")
  set(names "")
  set(kinds "")  # for each name: the hash of the type it aliases, or "-"
  foreach(line IN LISTS lines)
    if(line MATCHES "^(namespace|using namespace|return|TEST|TYPED_TEST|INSTANTIATE_|REGISTER_|Q_|public|private|protected|extern \"C\"|template *<[^>]*> *$)")
      continue()
    endif()
    set(name "")
    set(kind "-")
    if(line MATCHES "^#define +([A-Za-z_][A-Za-z0-9_]*)")
      set(name ${CMAKE_MATCH_1})
    elseif(line MATCHES "^(MATCHER|ACTION)[_P0-9]* *\\( *([A-Za-z_][A-Za-z0-9_]*)")
      set(name ${CMAKE_MATCH_2})
    elseif(line MATCHES "^using +([A-Za-z_][A-Za-z0-9_]*) *=(.*)$")
      # An alias may be declared again for the same type: only another type clashes.
      set(alias ${CMAKE_MATCH_1})
      string(REGEX REPLACE "[ ;]" "" type "${CMAKE_MATCH_2}")
      string(MD5 type "${type}")
      set(name ${alias})
      set(kind ${type})
    elseif(line MATCHES "^using +[A-Za-z0-9_:]*::([A-Za-z_][A-Za-z0-9_]*) *;")
      set(name ${CMAKE_MATCH_1})
    elseif(line MATCHES "^(template *<[^>]*> *)?(struct|class|union|enum class|enum struct|enum) +([A-Za-z_][A-Za-z0-9_]*)")
      set(name ${CMAKE_MATCH_3})
    else()
      string(REGEX REPLACE "^template *<[^>]*> *" "" decl "${line}")
      string(REGEX REPLACE "[(={[;].*$" "" decl "${decl}")
      if(decl MATCHES "([A-Za-z_][A-Za-z0-9_:]*) *$")
        set(name ${CMAKE_MATCH_1})
      endif()
      if(name MATCHES "::|^operator$|^(const|constexpr|static|inline|int|bool|void|auto|double|char)$")
        set(name "")
      endif()
    endif()
    if(name AND NOT name IN_LIST names)
      list(APPEND names ${name})
      list(APPEND kinds ${kind})
    endif()
  endforeach()
  set(${names_var} ${names} PARENT_SCOPE)
  set(${kinds_var} ${kinds} PARENT_SCOPE)
endfunction()

function(zel_build_faster target)
  if(NOT ZEL_FAST_BUILD)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(groups 0)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} OUTPUT_VARIABLE path)
    zel_file_level_names(${path} names kinds)
    # The first unit with room whose files declare none of these names.
    set(chosen "")
    foreach(g RANGE ${groups})
      if(g EQUAL groups OR size_${g} GREATER_EQUAL ZEL_UNITY_SIZE)
        continue()
      endif()
      set(clash FALSE)
      foreach(name what IN ZIP_LISTS names kinds)
        # Declared again: a clash unless both are aliases of one type.
        if(DEFINED has_${g}_${name} AND (what STREQUAL "-" OR NOT has_${g}_${name} STREQUAL what))
          set(clash TRUE)
          break()
        endif()
      endforeach()
      if(NOT clash)
        set(chosen ${g})
        break()
      endif()
    endforeach()
    if(chosen STREQUAL "")
      set(chosen ${groups})
      math(EXPR groups "${groups} + 1")
      set(size_${chosen} 0)
    endif()
    math(EXPR size_${chosen} "${size_${chosen}} + 1")
    foreach(name what IN ZIP_LISTS names kinds)
      set(has_${chosen}_${name} ${what})
    endforeach()
    set_source_files_properties(${path} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${target}_${chosen})
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # The libraries share one header, built once, and so do the test executables (their extra headers
  # and flags differ from the libraries'): compiling the same headers again for each target was a
  # tenth of a cold build.
  string(MD5 kind "${ARGN}")
  get_property(owner GLOBAL PROPERTY zel_pch_owner_${kind})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${ZEL_PCH_HEADERS} ${ARGN})
    set_property(GLOBAL PROPERTY zel_pch_owner_${kind} ${target})
  endif()
endfunction()

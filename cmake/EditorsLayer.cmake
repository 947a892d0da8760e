# How the build keeps the layers (platform < engine < editor_shell < the two
# editors < programs): each library lists its own sources and headers and the
# libraries it uses, PUBLIC where its headers include theirs and PRIVATE where
# only its sources do. A library sees only its own headers and those of the
# libraries it uses: its headers are linked under
# <build>/include/<library>/<folder>/, and that folder is its include
# directory, so an include of a layer it does not use does not compile.
#
# A library's internal headers (listed after INTERNAL: what its own sources
# share and no other library may use) are linked under
# <build>/include/<library>.internal/ instead, which only the library itself
# sees; a test-only library or test that must reach inside it gets that
# folder by name (editors_internal_access).

# Libraries from outside the tree that a library of ours may name; any other
# name must be a target, so a misspelt one fails the configure.
set(EDITORS_SYSTEM_LIBS dl pthread)

# Fails the configure unless every name in ARGN (PUBLIC/PRIVATE aside) is a
# target defined so far or one of EDITORS_SYSTEM_LIBS.
function(editors_check_links owner)
  foreach(l ${ARGN})
    if(NOT TARGET ${l} AND NOT l IN_LIST EDITORS_SYSTEM_LIBS)
      message(FATAL_ERROR "${owner} links \"${l}\": no such library (libraries are defined lowest layer "
                          "first, so a library may only name those below it)")
    endif()
  endforeach()
endfunction()

# Links the headers (.h, .inc) among the files in ARGN (relative to the
# current source folder) under <build>/include/<root>/, at the path the
# includes write (the current folder relative to the source root), and gives
# `target` that include folder with `scope`.
function(editors_link_headers target scope root)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${CMAKE_BINARY_DIR}/include/${root})
  file(REMOVE_RECURSE ${root})
  foreach(f ${ARGN})
    if(f MATCHES "\\.(h|inc)$")
      get_filename_component(dir ${root}/${folder}/${f} DIRECTORY)
      file(MAKE_DIRECTORY ${dir})
      file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${f} ${root}/${folder}/${f} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# editors_headers(TARGET SCOPE files... [INTERNAL headers...]): the headers
# among the files become `target`'s include folder with `scope`; the
# INTERNAL ones its internal folder, which only `target` sees.
function(editors_headers target scope)
  cmake_parse_arguments(H "" "" "INTERNAL" ${ARGN})
  editors_link_headers(${target} ${scope} ${target} ${H_UNPARSED_ARGUMENTS})
  editors_link_headers(${target} PRIVATE ${target}.internal ${H_INTERNAL})
endfunction()

# Gives `target` (a test-only library or a test, never a library the
# programs link) the internal headers of library `of`.
function(editors_internal_access target of)
  target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR}/include/${of}.internal)
endfunction()

# editors_library(NAME SOURCES files... [INTERNAL headers...] [PUBLIC libs...]
# [PRIVATE libs...]): a static library of the listed sources and headers.
function(editors_library name)
  cmake_parse_arguments(L "" "" "SOURCES;INTERNAL;PUBLIC;PRIVATE" ${ARGN})
  add_library(${name} STATIC ${L_SOURCES} ${L_INTERNAL})
  editors_headers(${name} PUBLIC ${L_SOURCES} INTERNAL ${L_INTERNAL})
  if(L_INTERNAL)
    # NAME_internal: for the tests and fuzz targets that look inside it.
    add_library(${name}_internal INTERFACE)
    target_include_directories(${name}_internal INTERFACE ${CMAKE_BINARY_DIR}/include/${name}.internal)
    target_link_libraries(${name}_internal INTERFACE ${name})
  endif()
  editors_check_links(${name} ${L_PUBLIC} ${L_PRIVATE})
  if(L_PUBLIC)
    target_link_libraries(${name} PUBLIC ${L_PUBLIC})
  endif()
  if(L_PRIVATE)
    target_link_libraries(${name} PRIVATE ${L_PRIVATE})
  endif()
endfunction()

# editors_test(NAME SOURCES files... LINKS libs...): one GoogleTest program of
# the listed sources, its tests run one process each. Test sources include
# each other as "tests/<folder>/x.h" and the shared helpers as
# "tests/support/x.h" (the library test_support).
function(editors_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  editors_check_links(${name} ${T_LINKS})
  target_link_libraries(${name} PRIVATE ${T_LINKS} test_support GTest::gtest GTest::gmock GTest::gtest_main)
  # Where the sources (fixtures) and the built programs are, fixed at build
  # time so that a test program finds them however it is started.
  target_compile_definitions(${name} PRIVATE
    EDITORS_SOURCE_DIR="${CMAKE_SOURCE_DIR}" EDITORS_BINARY_DIR="${CMAKE_BINARY_DIR}")
  include(GoogleTest)
  # The tests run through `env` so that the variable reaches them (an
  # ENVIRONMENT property does not survive test discovery).
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
    "env;QT_QPA_PLATFORM=offscreen")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# editors_icon(TARGET FUNCTION name PROGRAM program): compiles the program's
# icon, resources/icons/<program>_<size>.png in every size the icons are
# drawn in, into TARGET as `const dlg::Icon& name()` (the bytes are written
# into a source in the build folder whenever a PNG changes).
function(editors_icon target)
  cmake_parse_arguments(I "" "FUNCTION;PROGRAM" "" ${ARGN})
  set(I_PNGS)
  foreach(size 16 24 32 48 64 128 256)
    list(APPEND I_PNGS ${CMAKE_SOURCE_DIR}/resources/icons/${I_PROGRAM}_${size}.png)
  endforeach()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${I_FUNCTION}.cpp)
  list(JOIN I_PNGS "|" joined)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${out} -DFUNCTION=${I_FUNCTION} "-DPNGS=${joined}"
            -P ${CMAKE_SOURCE_DIR}/cmake/EmbedIcon.cmake
    DEPENDS ${I_PNGS} ${CMAKE_SOURCE_DIR}/cmake/EmbedIcon.cmake
    COMMENT "Compiling in the icon ${I_FUNCTION}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()

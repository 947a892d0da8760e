# editors_layer(NAME DIR... LINKS libs...): a static library of every .cpp in
# the given folders (none yet: no library).
function(editors_layer name)
  cmake_parse_arguments(L "" "" "DIRS;LINKS" ${ARGN})
  set(srcs)
  foreach(d ${L_DIRS})
    file(GLOB s CONFIGURE_DEPENDS ${d}/*.cpp)
    list(APPEND srcs ${s})
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    foreach(l ${L_LINKS})
      if(TARGET ${l} OR NOT l MATCHES "^(platform|engine|editor|weapon|gun)_")
        target_link_libraries(${name} PUBLIC ${l})
      endif()
    endforeach()
  endif()
endfunction()

# editors_test(NAME LINKS libs...): one GoogleTest program of every .cpp in
# the current folder, its tests run one process each.
function(editors_test name)
  cmake_parse_arguments(T "" "" "LINKS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(srcs)
    add_executable(${name} ${srcs})
    foreach(l ${T_LINKS})
      if(TARGET ${l} OR NOT l MATCHES "^(platform|engine|editor|weapon|gun)_")
        target_link_libraries(${name} PRIVATE ${l})
      endif()
    endforeach()
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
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
  endif()
endfunction()

# editors_icon(TARGET FUNCTION name PNGS files...): compiles the PNG files into
# TARGET as `const dlg::Icon& name()` (the bytes are written into a source in
# the build folder whenever a PNG changes).
function(editors_icon target)
  cmake_parse_arguments(I "" "FUNCTION" "PNGS" ${ARGN})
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

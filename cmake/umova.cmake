# umova_library(NAME folder-relative-to-src DEPS ...): a static library of every .cpp in the
# folder (an interface library while the folder has none yet).
function(umova_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# umova_discover_tests(TARGET LABEL label [KINDS label filter ...] [ENVIRONMENT var=value ...]):
# the GoogleTest tests of TARGET as ctest tests, labelled by their kind, so that a packager
# can pick them (ctest -L unit):
#   unit      in-process, or a child process; needs no terminal
#   pipes     a whole program run through pipes
#   terminal  a program in a real terminal (tmux)
#   pty       a program or the terminal code on a pseudo-terminal of the test's own, signals
#   install   what `cmake --install` gives
#   browser   the browser build's page in Chromium (tests/browser/, not GoogleTest)
# The tests that a KINDS pair's gtest filter selects get its label, all others LABEL.
function(umova_discover_tests target)
  cmake_parse_arguments(ARG "" "LABEL" "KINDS;ENVIRONMENT" ${ARGN})
  set(kinds ${ARG_KINDS})
  set(taken "")
  while(kinds)
    list(POP_FRONT kinds label filter)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST TEST_FILTER "${filter}"
                         PROPERTIES LABELS ${label} ENVIRONMENT "${ARG_ENVIRONMENT}")
    list(APPEND taken "${filter}")
  endwhile()
  set(rest "")
  if(taken)
    string(JOIN ":" rest ${taken})
    set(rest TEST_FILTER "-${rest}")
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST ${rest}
                       PROPERTIES LABELS ${ARG_LABEL} ENVIRONMENT "${ARG_ENVIRONMENT}")
endfunction()

# umova_shared_objects(NAME sources...): the objects of code that both the program and the
# installed library are built from, compiled once: position-independent (but for WebAssembly,
# which links it into the page alone) and with hidden visibility.
function(umova_shared_objects name)
  add_library(${name} OBJECT ${ARGN})
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden
                                           VISIBILITY_INLINES_HIDDEN ON)
  if(NOT EMSCRIPTEN)
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  endif()
endfunction()

# umova_test_folder(NAME DEPS ... [KINDS label filter ...]): one test executable of every
# *_test.cpp in the folder; its tests are unit tests but for those the KINDS pick.
function(umova_test_folder name)
  cmake_parse_arguments(ARG "" "" "DEPS;KINDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  umova_discover_tests(${name} LABEL unit KINDS ${ARG_KINDS}
                       ENVIRONMENT "UMOVA_BIN=$<TARGET_FILE:umova>")
endfunction()
